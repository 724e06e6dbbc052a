/*
 * Wraps HTTP clients so that a request is first checked against the site's robots.txt and then
 * waits for a free place among the requests running to the same host. Create hands out the
 * wrappers, whose four request methods all pass through Run. The robots rules and the per-host
 * counts live in the one PoliteClients object behind them, under a single mutex, so the limit
 * holds across all its clients together. The wrappers keep a reference to that object, so it must
 * outlive them.
 */
#include "crawler/download/polite_clients.h"

#include <chrono>
#include <utility>

#include "common/url.h"

namespace zarn {
namespace {

using platform::HttpRequest;
using platform::HttpResult;

// "http://host:port" of an address, and the path with its query ("/" when empty).
struct Origin {
  std::string root;
  std::string path;
};

// For host:81?q=1#top after the scheme, root ends in host:81 and path becomes "/?q=1". Without
// "://" both stay empty, which Allowed lets through.
Origin OriginOf(const std::string& url) {
  const std::size_t scheme = url.find("://");
  if (scheme == std::string::npos) return {};
  const std::size_t path = url.find_first_of("/?#", scheme + 3);
  Origin origin;
  origin.root = url.substr(0, path);
  origin.path = path == std::string::npos ? "/" : url.substr(path);
  const std::size_t fragment = origin.path.find('#');
  if (fragment != std::string::npos) origin.path.erase(fragment);
  if (origin.path.empty() || origin.path.front() != '/') origin.path = "/" + origin.path;
  return origin;
}

class PoliteClient : public platform::HttpClient {
 public:
  PoliteClient(std::unique_ptr<platform::HttpClient> client, PoliteClients& polite)
      : client_(std::move(client)), polite_(polite) {}

  HttpResult Get(const HttpRequest& request) override {
    return Run(request, [&] { return client_->Get(request); });
  }
  HttpResult GetToFile(const HttpRequest& request, const platform::FileTarget& target) override {
    return Run(request, [&] { return client_->GetToFile(request, target); });
  }
  HttpResult Head(const HttpRequest& request) override {
    return Run(request, [&] { return client_->Head(request); });
  }
  HttpResult GetToChosenFile(const HttpRequest& request,
                             const platform::TargetChooser& choose) override {
    return Run(request, [&] { return client_->GetToChosenFile(request, choose); });
  }

 private:
  // The robots check comes first, so a refused address never takes up a place. A refusal or a stop
  // comes back as an error in the result, and the transfer is not started.
  template <typename Transfer>
  HttpResult Run(const HttpRequest& request, Transfer transfer) {
    if (!polite_.Allowed(request, *client_)) {
      HttpResult refused;
      refused.error = {platform::TransferErrorKind::kInvalidRequest,
                       "the site's robots.txt does not allow this address"};
      return refused;
    }
    const std::string host = common::UrlHost(request.url);
    if (!polite_.EnterHost(host, request.stop)) {
      HttpResult stopped;
      stopped.error = {platform::TransferErrorKind::kAborted, "stopped while waiting for the host"};
      return stopped;
    }
    // Gives the place back after the transfer, also when it throws; a lost place would lower the
    // host's limit for good.
    struct Leave {
      PoliteClients& polite;
      const std::string& host;
      ~Leave() { polite.LeaveHost(host); }
    } leave{polite_, host};
    return transfer();
  }

  std::unique_ptr<platform::HttpClient> client_;
  PoliteClients& polite_;
};

}  // namespace

PoliteClients::PoliteClients(std::shared_ptr<platform::HttpClientFactory> clients,
                             PoliteRules rules)
    : clients_(std::move(clients)), rules_(rules) {}

std::unique_ptr<platform::HttpClient> PoliteClients::Create() {
  std::unique_ptr<platform::HttpClient> client = clients_->Create();
  // With both rules off there is nothing to check, so the plain client is returned unwrapped.
  if (!rules_.robots && rules_.per_host <= 0) return client;
  return std::make_unique<PoliteClient>(std::move(client), *this);
}

bool PoliteClients::Allowed(const HttpRequest& request, platform::HttpClient& client) {
  if (!rules_.robots) return true;
  const Origin origin = OriginOf(request.url);
  if (origin.root.empty() || origin.root.rfind("http", 0) != 0) return true;  // ftp: none
  {
    std::lock_guard lock(mutex_);
    const auto known = robots_.find(origin.root);
    if (known != robots_.end()) return known->second.Allows(origin.path);
  }
  // Read outside the lock; two chains may read one host's file at once, the first kept.
  HttpRequest robots;
  robots.url = origin.root + "/robots.txt";
  robots.user_agent = request.user_agent;
  robots.proxy_host = request.proxy_host;
  robots.proxy_port = request.proxy_port;
  robots.read_timeout = request.read_timeout;
  robots.connect_timeout = request.connect_timeout;
  robots.stop = request.stop;
  robots.max_memory_body = 512 * 1024;  // a crawler reads at least 500 KiB of it
  // Asks the wrapped client directly: through the wrapper, this request would need its own
  // robots.txt check first, without end. It therefore takes no place in the host's count.
  const HttpResult answer = client.Get(robots);
  const long status = answer.response.status;
  RobotsRules rules;
  // A 2xx answer whose transfer failed joins 3xx and 5xx in the last branch, so its body is not
  // parsed.
  if (status >= 200 && status < 300 && !answer.error) {
    rules = RobotsRules::Parse(answer.response.body, request.user_agent);
  } else if (status >= 400 && status < 500) {
    rules = {};  // no robots.txt: everything allowed
  } else {
    rules = RobotsRules::RefuseAll();  // the server could not say: assume it refuses
  }
  std::lock_guard lock(mutex_);
  // emplace keeps an entry that another thread stored meanwhile, and the path is judged by the
  // stored rules, not by the ones just read.
  return robots_.emplace(origin.root, std::move(rules)).first->second.Allows(origin.path);
}

bool PoliteClients::EnterHost(const std::string& host, const std::atomic<bool>* stop) {
  if (rules_.per_host <= 0) return true;
  std::unique_lock lock(mutex_);
  // With per_host 2, a third request waits here until LeaveHost brings the count down to 1. The
  // stop flag is looked at only while the host is full.
  while (in_flight_[host] >= rules_.per_host) {
    if (stop != nullptr && stop->load()) return false;
    // Setting the stop flag wakes nobody here, so the wait is cut into 50 ms pieces to notice it.
    place_freed_.wait_for(lock, std::chrono::milliseconds(50));
  }
  ++in_flight_[host];
  return true;
}

// Must follow each EnterHost that returned true, exactly once.
void PoliteClients::LeaveHost(const std::string& host) {
  if (rules_.per_host <= 0) return;
  {
    std::lock_guard lock(mutex_);
    --in_flight_[host];
  }
  // Waiters for different hosts share this condition, so waking just one could pick a thread whose
  // own host is still full.
  place_freed_.notify_all();
}

}  // namespace zarn
