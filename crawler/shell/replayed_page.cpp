/*
 * Wraps an HTTP client factory so that one fetched page can serve two readers. After
 * KeepNextAnswer, the next in-memory GET to finish through any client is offered to the shared
 * ReplayedPage, and a later matching GET takes it instead of using the network. The clients refer
 * back to the ReplayedPage, which must therefore outlive them. The mutex guards the kept state
 * only and is not held during network calls or callbacks.
 */
#include "crawler/shell/replayed_page.h"

#include <utility>

namespace zarn {
namespace {

using platform::HttpRequest;
using platform::HttpResult;

// A client whose GETs into memory are offered to the replay first.
class ReplayingClient : public platform::HttpClient {
 public:
  ReplayingClient(std::unique_ptr<platform::HttpClient> client, ReplayedPage& replay)
      : client_(std::move(client)), replay_(replay) {}

  HttpResult Get(const HttpRequest& request) override {
    if (std::optional<HttpResult> kept = replay_.Take(request)) {
      const platform::HttpResponse& response = kept->response;
      // The caller's callbacks run as for a real fetch, but once each: one redirect straight to
      // the final address, then progress at full size.
      if (response.redirects > 0 && request.on_redirect)
        request.on_redirect(response.effective_url);
      if (request.on_progress) {
        const auto size = static_cast<std::int64_t>(response.body.size());
        request.on_progress(size, size);
      }
      return std::move(*kept);
    }
    HttpResult result = client_->Get(request);
    replay_.Offer(request.url, result);
    return result;
  }
  HttpResult GetToFile(const HttpRequest& request, const platform::FileTarget& target) override {
    return client_->GetToFile(request, target);
  }
  HttpResult Head(const HttpRequest& request) override { return client_->Head(request); }
  HttpResult GetToChosenFile(const HttpRequest& request,
                             const platform::TargetChooser& choose) override {
    return client_->GetToChosenFile(request, choose);
  }

 private:
  std::unique_ptr<platform::HttpClient> client_;
  ReplayedPage& replay_;
};

}  // namespace

ReplayedPage::ReplayedPage(std::shared_ptr<platform::HttpClientFactory> clients)
    : clients_(std::move(clients)) {}

std::unique_ptr<platform::HttpClient> ReplayedPage::Create() {
  return std::make_unique<ReplayingClient>(clients_->Create(), *this);
}

void ReplayedPage::KeepNextAnswer() {
  const std::lock_guard lock(mutex_);
  awaited_ = true;
  kept_url_.clear();
  kept_.reset();
}

void ReplayedPage::Offer(const std::string& url, const HttpResult& result) {
  const std::lock_guard lock(mutex_);
  if (!awaited_) return;
  // The first answer offered ends the wait, even a failed one. After a 404, a later page is not
  // kept by mistake.
  awaited_ = false;
  if (!result.ok() || result.response.status < 200 || result.response.status >= 300) return;
  kept_url_ = url;
  kept_ = result;
}

std::optional<HttpResult> ReplayedPage::Take(const HttpRequest& request) {
  const std::lock_guard lock(mutex_);
  if (!kept_) return std::nullopt;
  const platform::HttpResponse& response = kept_->response;
  // A refusal here or below leaves the kept answer in place for a later request.
  if (request.url != kept_url_ && request.url != response.effective_url) return std::nullopt;
  if (response.redirects > 0 && !request.follow_redirects) return std::nullopt;
  if (response.body.size() > request.max_memory_body) return std::nullopt;
  if (request.stop && request.stop->load()) return std::nullopt;
  std::optional<HttpResult> taken = std::move(kept_);
  // A moved-from optional still counts as holding a value, so without this reset a second request
  // would be given an emptied answer.
  kept_.reset();
  kept_url_.clear();
  return taken;
}

}  // namespace zarn
