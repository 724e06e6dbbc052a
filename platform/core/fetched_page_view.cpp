#include "platform/core/fetched_page_view.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <utility>

#include "common/codeset.h"
#include "platform/core/markup_snapshot.h"

namespace platform {
namespace {

// Frames of the page's own origin are read to this depth, as an engine's snapshot reads them.
constexpr int kMaxFrameDepth = 4;
constexpr int kMaxFrames = 32;
// How long a view that is going away waits for its fetches, which a stop ends within a second.
constexpr std::chrono::seconds kStopWait{2};
// Progress is told at most this often.
constexpr std::chrono::milliseconds kProgressInterval{500};

// "scheme://host:port" of an address; empty when it has none.
std::string OriginOf(std::string_view url) {
  const std::size_t scheme = url.find("://");
  if (scheme == std::string_view::npos) return {};
  const std::size_t end = url.find_first_of("/?#", scheme + 3);
  return std::string(url.substr(0, end));
}

}  // namespace

struct FetchedPageView::Fetched {
  PageLoad load;
  DocumentSnapshot snapshot;
};

namespace {

// One page fetched and read, and the frames of its origin after it (depth first).
class PageFetch {
 public:
  // `request` is the page's request; its frames are asked for the same way.
  PageFetch(HttpClient& client, const HttpRequest& request, const StopToken& stop)
      : client_(client), template_(request), stop_(stop) {}

  DocumentSnapshot Read(const std::string& url, PageLoad* load, int depth) {
    HttpRequest request = template_;
    request.url = url;
    request.stop = stop_.Flag();
    HttpResult result = client_.Get(request);
    const std::string final_url =
        result.response.effective_url.empty() ? url : result.response.effective_url;
    if (load != nullptr) {
      load->final_url = final_url;
      load->status = result.response.status;
      load->error = result.error;
    }
    if (!result.ok()) {
      DocumentSnapshot empty;
      empty.has_document = true;
      empty.url = final_url;
      return empty;
    }
    DocumentSnapshot snapshot = SnapshotOfMarkup(
        result.response.body, final_url, common::ContentTypeCharset(result.response.content_type));
    const std::string origin = OriginOf(final_url);
    for (FrameSnapshot& frame : snapshot.frames) {
      if (stop_.StopRequested() || depth >= kMaxFrameDepth || frames_ >= kMaxFrames) break;
      if (frame.url.empty() || OriginOf(frame.url) != origin) continue;
      ++frames_;
      frame.document.push_back(Read(frame.url, nullptr, depth + 1));
      frame.readable = true;
    }
    return snapshot;
  }

 private:
  HttpClient& client_;
  const HttpRequest& template_;
  const StopToken& stop_;
  int frames_ = 0;
};

}  // namespace

FetchedPageView::FetchedPageView(UiThread& ui, HttpClientFactory& clients,
                                 RequestMaker make_request)
    : ui_(ui), clients_(clients), make_request_(std::move(make_request)) {}

FetchedPageView::~FetchedPageView() {
  const auto deadline = std::chrono::steady_clock::now() + kStopWait;
  if (fetch_) fetch_->StopAndWait(deadline);
  for (auto& task : dropped_) task->StopAndWait(deadline);
}

void FetchedPageView::DropLoad() {
  ++load_;
  busy_ = false;
  if (fetch_) {
    // It ends on its own within a second of the stop and is joined later.
    fetch_->RequestStop();
    dropped_.push_back(std::move(fetch_));
  }
  std::erase_if(dropped_,
                [](const std::unique_ptr<BackgroundTask>& task) { return task->Ended(); });
}

void FetchedPageView::Navigate(const std::string& url) {
  DropLoad();
  if (url == "about:blank") return;
  busy_ = true;
  ready_ = ReadyState::kLoading;
  const std::uint64_t load = load_;
  const common::LivenessWatch alive = liveness_.Watch();
  UiThread* ui = &ui_;
  HttpClientFactory* clients = &clients_;
  // Made here, on the UI thread, where the settings it reads live.
  HttpRequest request = make_request_(url);
  // As an engine tells a load's start and its progress, so that a watch on the load sees it.
  PostEvent(ui, alive, this, load, [url](WebViewObserver& o) {
    o.OnBeforeNavigate(url, true);
    o.OnDownloadBegin();
  });
  request.on_progress = [this, ui, alive, load, last = std::chrono::steady_clock::time_point{}](
                            std::int64_t so_far, std::int64_t total) mutable {
    const auto now = std::chrono::steady_clock::now();
    if (now - last >= kProgressInterval) {
      last = now;
      PostEvent(ui, alive, this, load, [so_far, total](WebViewObserver& o) {
        o.OnProgressChange(static_cast<int>(std::min<std::int64_t>(so_far, INT_MAX)),
                           static_cast<int>(std::min<std::int64_t>(total, INT_MAX)));
      });
    }
    return true;
  };
  fetch_ = std::make_unique<BackgroundTask>(
      "page fetch", [this, alive, ui, clients, request, url, load](const StopToken& stop) {
        Fetched fetched;
        fetched.load.url = url;
        std::unique_ptr<HttpClient> client = clients->Create();
        fetched.snapshot = PageFetch(*client, request, stop).Read(url, &fetched.load, 0);
        if (stop.StopRequested()) return;
        ui->Post([this, alive, url, load, fetched = std::move(fetched)]() mutable {
          if (alive.Alive()) Finish(load, url, std::move(fetched));
        });
      });
}

void FetchedPageView::PostEvent(UiThread* ui, common::LivenessWatch alive, FetchedPageView* view,
                                std::uint64_t load, std::function<void(WebViewObserver&)> event) {
  ui->Post([view, alive = std::move(alive), load, event = std::move(event)] {
    if (alive.Alive() && load == view->load_) view->Tell(event);
  });
}

void FetchedPageView::Refresh() {
  if (!location_.empty()) Navigate(location_);
}

void FetchedPageView::Stop() { DropLoad(); }

void FetchedPageView::Finish(std::uint64_t load, const std::string&, Fetched fetched) {
  if (load != load_) return;  // a newer navigation or a stop replaced it
  busy_ = false;
  ready_ = ReadyState::kComplete;
  if (fetch_) {
    fetch_->StopAndWait(std::chrono::steady_clock::now() + kStopWait);
    fetch_.reset();
  }
  location_ = fetched.load.final_url.empty() ? fetched.load.url : fetched.load.final_url;
  snapshot_ = std::move(fetched.snapshot);
  const std::string location = location_;
  const std::string title = snapshot_.title;
  if (!Tell([&](WebViewObserver& o) { o.OnNavigateComplete(location, true); })) return;
  if (!Tell([&](WebViewObserver& o) { o.OnTitleChange(title); })) return;
  if (!Tell([&](WebViewObserver& o) { o.OnDownloadComplete(); })) return;
  if (!Tell([&](WebViewObserver& o) { o.OnDocumentComplete(location, true); })) return;
  if (load_listener_) load_listener_(fetched.load);
}

bool FetchedPageView::Tell(const std::function<void(WebViewObserver&)>& event) {
  if (!observer_) return true;
  const common::LivenessWatch alive = liveness_.Watch();
  event(*observer_);
  return alive.Alive();
}

void FetchedPageView::TakeSnapshot(std::function<void(DocumentSnapshot)> done) {
  const common::LivenessWatch alive = liveness_.Watch();
  ui_.Post([this, alive, done = std::move(done)] {
    if (alive.Alive()) done(snapshot_);
  });
}

void FetchedPageView::ReadBodyHtml(std::function<void(std::string)> done) {
  ui_.Post([done = std::move(done)] { done({}); });
}

void FetchedPageView::RunTextRange(int, std::vector<TextRangeStep>,
                                   std::function<void(TextRangeResult)> done) {
  ui_.Post([done = std::move(done)] {
    TextRangeResult result;
    result.failed = true;
    done(result);
  });
}

}  // namespace platform
