#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/liveness.h"
#include "platform/background_task.h"
#include "platform/http_client.h"
#include "platform/ui_thread.h"
#include "platform/web_view.h"

namespace platform {

// How one load of a FetchedPageView went: the address asked for, the address it ended at,
// and the transfer error when the page could not be fetched.
struct PageLoad {
  std::string url;
  std::string final_url;
  long status = 0;
  TransferError error;
  bool ok() const { return !error; }
};

// A page view without a web engine: it fetches each page it is sent to with an HTTP client
// and reads the bytes into the same document snapshot an engine's script gives (title, links
// with their texts, images, frames; the frames of the page's own origin fetched and read
// too), so that what is harvested from a shown page can be harvested without showing it. Its
// events follow an engine's order for a load: before navigate and download begin as it starts,
// progress while bytes come (at most twice a second), then navigate complete, title, download
// complete and document complete once the fetch has ended (a page that could not be fetched
// completes as an empty document, as an engine completes its error page). "about:blank" loads
// nothing and raises no event. It shows nothing: scrolling, marking and body changes do nothing and
// a text-range batch fails. The fetch runs on a worker of its own; a new navigation or Stop drops
// the one before it. UI thread only; it owns its worker and nothing it is given, and `ui` and
// `clients` must outlive it.
class FetchedPageView : public WebView {
 public:
  // Builds the request for one page address (time-outs, proxy, user agent); called on the UI
  // thread as the navigation starts, and its frames are fetched the same way.
  using RequestMaker = std::function<HttpRequest(const std::string& url)>;

  FetchedPageView(UiThread& ui, HttpClientFactory& clients, RequestMaker make_request);
  ~FetchedPageView() override;
  FetchedPageView(const FetchedPageView&) = delete;
  FetchedPageView& operator=(const FetchedPageView&) = delete;

  // Told once each load has ended, after its events.
  void SetLoadListener(std::function<void(const PageLoad&)> listener) {
    load_listener_ = std::move(listener);
  }

  void SetObserver(WebViewObserver* observer) override { observer_ = observer; }
  void Navigate(const std::string& url) override;
  void GoBack() override {}
  void GoForward() override {}
  void Refresh() override;
  void Stop() override;
  bool ShowStoredPage(const StoredPage&) override { return false; }

  std::string LocationUrl() const override { return location_; }
  std::string LocationName() const override { return snapshot_.title; }
  bool Busy() const override { return busy_; }
  ReadyState GetReadyState() const override { return ready_; }
  bool CanGoBack() const override { return false; }
  bool CanGoForward() const override { return false; }
  int ScrollTop() const override { return 0; }
  bool HasBody() const override { return snapshot_.has_body; }
  std::string SelectedText() const override { return {}; }

  void TakeSnapshot(std::function<void(DocumentSnapshot)> done) override;
  void ReadBodyHtml(std::function<void(std::string)> done) override;
  void WriteBodyHtml(const std::string&) override {}
  void ScrollTo(int, int) override {}
  void SetZoom(int) override {}
  void RunTextRange(int slot, std::vector<TextRangeStep> steps,
                    std::function<void(TextRangeResult)> done) override;
  void SetDesignMode(bool) override {}
  void SetDownloadControlFlags(std::uint32_t flags) override { flags_ = flags; }
  std::uint32_t DownloadControlFlags() const override { return flags_; }

 private:
  struct Fetched;
  void Finish(std::uint64_t load, const std::string& url, Fetched fetched);
  bool Tell(const std::function<void(WebViewObserver&)>& event);
  // Tells `event` on the UI thread unless the view is gone or the load replaced by then; any
  // thread (it reaches the view only on the UI thread, after checking `alive`).
  static void PostEvent(UiThread* ui, common::LivenessWatch alive, FetchedPageView* view,
                        std::uint64_t load, std::function<void(WebViewObserver&)> event);
  void DropLoad();

  UiThread& ui_;
  HttpClientFactory& clients_;
  RequestMaker make_request_;
  WebViewObserver* observer_ = nullptr;
  std::function<void(const PageLoad&)> load_listener_;
  std::string location_;
  DocumentSnapshot snapshot_;
  bool busy_ = false;
  ReadyState ready_ = ReadyState::kUninitialized;
  std::uint32_t flags_ = 0;
  std::uint64_t load_ = 0;  // the load whose end is awaited; older ends are dropped
  std::unique_ptr<BackgroundTask> fetch_;
  // Fetches a newer navigation or a stop replaced, ending on their own.
  std::vector<std::unique_ptr<BackgroundTask>> dropped_;
  // Watched by the fetches' ends posted to the UI thread: not alive once this view is gone.
  common::Liveness liveness_;
};

}  // namespace platform
