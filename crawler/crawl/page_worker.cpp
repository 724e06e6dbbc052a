#include "crawler/crawl/page_worker.h"

#include <charconv>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/codeset.h"
#include "crawler/crawl/page_analysis.h"
#include "crawler/crawl/page_steps.h"

namespace zarn {
namespace {

// Larger pages are not analysed, so more is never read: such a page counts as fetched, not
// as failed.
constexpr std::size_t kMaxPageBytes = 100006;
constexpr std::chrono::milliseconds kPauseStep{1};

// The host of a URL as a URI parser gives it: the authority after "scheme://" without user
// information and port.
std::string_view HostOf(std::string_view url) {
  const std::size_t scheme = url.find("://");
  if (scheme == std::string_view::npos) return {};
  std::string_view authority = url.substr(scheme + 3);
  authority = authority.substr(0, authority.find_first_of("/?#"));
  if (std::size_t at = authority.rfind('@'); at != std::string_view::npos) {
    authority.remove_prefix(at + 1);
  }
  if (!authority.empty() && authority.front() == '[') {
    return authority.substr(0, authority.find(']') + 1);
  }
  return authority.substr(0, authority.find(':'));
}

// The proxy port as a number; nullopt when the text is not one.
std::optional<int> ProxyPort(std::string_view text) {
  int port = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return port;
}

// One page worker from its start to its end; lives on the worker's stack.
class PageRun {
 public:
  PageRun(const CrawlWorkerContext& context, const PageWorkerSettings& settings,
          const platform::StopToken& stop, platform::HttpClientFactory& http,
          platform::FailureLog* log)
      : context_(context), settings_(settings), stop_(stop), http_(http) {
    rules_.folder_keyword = settings.folder_keyword;
    rules_.describe_files = settings.explanation;
    rules_.extensions = ExtensionSet(settings.extension_list);
    rules_.failure_log = log;
  }

  void Run() {
    std::optional<std::string> page;
    if (!Main([&] {
          stop_flag_ = context_.state.StopFlag;
          end_flag_ = context_.state.EndFlag;
          page = page_steps::TakeNextPage(context_.state);
        })) {
      return;
    }
    while (page) {
      if (Stopped()) return;
      std::string url = std::move(*page);
      page.reset();
      std::optional<Fetched> fetched = Fetch(url);
      if (!fetched) return;
      if (!Analyse(url, std::move(*fetched))) return;
      if (!Main([&] { page = page_steps::TakeNextPage(context_.state); })) return;
      if (!Pause()) return;
    }
  }

 private:
  struct Fetched {
    std::string body;
    std::string content_type;
  };

  // Runs `fn` on the main thread; false when it did not run: the shutdown has begun, or the
  // run this worker belongs to was stopped (its StopFlag may be cleared again by the next
  // run, whose lists this worker must not touch).
  bool Main(const std::function<void()>& fn) {
    bool current = false;
    const bool ran = context_.ui.Call([&] {
      current = context_.state.RunningChains.Generation() == settings_.chain_generation;
      if (current) fn();
    });
    return ran && current;
  }

  bool Stopped() const { return stop_.StopRequested() || stop_flag_->load() || end_flag_->load(); }

  // GET of the page; `url` becomes the address the server redirected to. An empty body when
  // the fetch failed; nullopt when the worker must end (a proxy port that is no number, or
  // the shutdown).
  std::optional<Fetched> Fetch(std::string& url) {
    if (!Main([&] { page_steps::ShowFetch(context_.window, url); })) return std::nullopt;
    platform::HttpRequest request;
    request.url = url;
    request.follow_redirects = true;
    request.read_timeout = std::chrono::milliseconds(settings_.page_timeout_ms);
    request.connect_timeout = request.read_timeout;
    const WorkerProxy& proxy = settings_.proxy;
    if (!proxy.host.empty() || !proxy.port.empty()) {
      const std::optional<int> port = ProxyPort(proxy.port);
      if (!port) return std::nullopt;
      request.proxy_host = proxy.host;
      request.proxy_port = *port;
    }
    request.user_agent = settings_.user_agent;
    request.referer = "http://" + std::string(HostOf(url));
    request.max_memory_body = kMaxPageBytes;
    request.on_redirect = [&url](const std::string& new_url) { url = new_url; };
    request.on_progress = [this](std::int64_t, std::int64_t) { return !Stopped(); };
    request.stop = stop_flag_.get();

    if (!client_) client_ = http_.Create();
    platform::HttpResult result = client_->Get(request);
    Fetched fetched;
    if (result.ok()) {
      fetched.body = std::move(result.response.body);
      fetched.content_type = std::move(result.response.content_type);
    } else if (result.error.kind != platform::TransferErrorKind::kTooLarge) {
      if (!Main([&] { page_steps::ForgetFailedPage(context_.state, url); })) return std::nullopt;
    }
    return fetched;
  }

  // Reads the page and sorts its links; false when the worker must end.
  bool Analyse(const std::string& url, Fetched fetched) {
    const PageRead page =
        ReadPage(std::move(fetched.body), common::ContentTypeCharset(fetched.content_type), rules_);
    if (!page.analysable) return true;
    const PageFacts& facts = page.facts;
    std::vector<LinkVerdict> kept;
    const LinkScanResult scan =
        ScanPageLinks(page, url, rules_, stop_flag_.get(), [&](LinkVerdict link) {
          if (!link.Dropped()) kept.push_back(std::move(link));
          return true;
        });
    const bool learn = ScanTeachesKeywords(scan);
    if (kept.empty() && !learn) return true;
    // The page's links go into the lists in one main-thread step, in the order they were
    // found (a step per link woke the main thread and the worker for each).
    return Main([&] {
      for (const LinkVerdict& link : kept) {
        if (link.overdrive_page) {
          page_steps::QueueOverdrivePage(context_, link.link, facts, link.relative,
                                         settings_.precision);
        }
        if (link.file) page_steps::QueueFile(context_, link.link, facts);
      }
      if (learn) page_steps::LearnKeywords(context_.state, url, facts);
    });
  }

  // The tempo pause: tempo + 1 steps of 1 ms; false when a stop ended it.
  bool Pause() {
    for (int i = 0; i <= settings_.tempo; ++i) {
      if (Stopped() || !stop_.WaitUnlessStopped(kPauseStep)) return false;
    }
    return true;
  }

  const CrawlWorkerContext& context_;
  const PageWorkerSettings& settings_;
  const platform::StopToken& stop_;
  platform::HttpClientFactory& http_;
  PageReadRules rules_;
  std::shared_ptr<std::atomic<bool>> stop_flag_;
  std::shared_ptr<std::atomic<bool>> end_flag_;
  std::unique_ptr<platform::HttpClient> client_;
};

}  // namespace

PageWorker::PageWorker(CrawlWorkerContext context,
                       std::shared_ptr<platform::HttpClientFactory> http)
    : context_(context), http_(std::move(http)), log_(context.window.failure_log()) {}

void PageWorker::Run(const PageWorkerSettings& settings, const platform::StopToken& stop) {
  // An error ends this worker; its task writes it to the log and its chain goes on with the
  // end event.
  PageRun(context_, settings, stop, *http_, log_).Run();
}

}  // namespace zarn
