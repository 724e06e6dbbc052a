#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "browser/core/command_ids.h"
#include "browser/pages/download_options.h"
#include "browser/pages/page_frame.h"
#include "common/codeset.h"
#include "common/liveness.h"
#include "platform/timer.h"
#include "platform/web_view.h"

namespace vorlane {

class PageWindows;

// The main-window commands that need a loaded page, in the order of `ActionStates`.
inline constexpr std::array<std::string_view, 17> kPageActions = {cmd::kSavePage,
                                                                  cmd::kPageSetup,
                                                                  cmd::kPrint,
                                                                  cmd::kPrintPreview,
                                                                  cmd::kViewSource,
                                                                  cmd::kProperties,
                                                                  cmd::kCopy,
                                                                  cmd::kSelectAll,
                                                                  cmd::kFindInPage,
                                                                  cmd::kMarker,
                                                                  cmd::kOpenInDefaultBrowser,
                                                                  cmd::kGoWord,
                                                                  cmd::kPageSearch,
                                                                  cmd::kRedMarker,
                                                                  cmd::kBlueMarker,
                                                                  cmd::kEditMode,
                                                                  cmd::kHarvestLinks};

// One page window (`TForm4`): its frame and browser, the state it keeps, and the handlers of
// its browser's events and its completion poll. It reaches the main window only through the
// registry that owns it. UI thread only.
class PageWindow : public platform::WebViewObserver {
 public:
  PageWindow(PageWindows& owner, std::unique_ptr<PageFrame> frame, platform::Clock& clock);
  ~PageWindow() override;
  PageWindow(const PageWindow&) = delete;
  PageWindow& operator=(const PageWindow&) = delete;

  PageFrame& Frame() { return *frame_; }
  const PageFrame& Frame() const { return *frame_; }
  platform::WebView& View() { return frame_->View(); }
  const platform::WebView& View() const { return frame_->View(); }
  TWebbrowserG& Browser() { return webbrowser_; }
  platform::Timer& CompletionTimer() { return *timer_; }
  // Whether the window still exists after a call that may close it.
  common::LivenessWatch Watch() const { return liveness_.Watch(); }

  // Reads the page's document, or hands on an empty one while the browser is busy. `done`
  // runs later on the UI thread, and not at all once the window is gone.
  void TakeSnapshot(std::function<void(platform::DocumentSnapshot)> done);
  // `GetDocumentSource`: the body markup of the page and its frames; empty while busy.
  void GetDocumentSource(std::function<void(std::string)> done);
  // The same with the page's code set (the queries of its links are sent in it).
  void GetDocumentSourceAndCodeSet(std::function<void(std::string, common::CodeSet)> done);

  // The completion poll, every 100 ms while it runs.
  void PollCompletion();

  int SeriesRow = 0;
  int LoadCount = 0;
  std::string NextPageUrl;
  std::string StatusText;
  std::string LastLocation;
  std::string LastModifiedText;
  bool CanGoBack = false;
  bool CanGoForward = false;
  std::array<bool, kPageActions.size()> ActionStates{};
  bool TitleBusy = false;
  int LockState = 0;
  int BrowseMode = 0;
  bool PrivacyImpacted = false;
  std::string RequestedUrl;

  // WebViewObserver.
  void OnBeforeNavigate(const std::string& url, bool top_level) override;
  void OnNavigateComplete(const std::string& url, bool top_level) override;
  void OnCommandStateChange(platform::BrowserCommand command, bool enabled) override;
  void OnStatusTextChange(const std::string& text) override;
  void OnProgressChange(int progress, int progress_max) override;
  void OnDownloadBegin() override;
  void OnDownloadComplete() override;
  void OnTitleChange(const std::string& title) override;
  void OnDocumentComplete(const std::string& url, bool top_level) override;
  void OnNewWindow(const std::string& url, bool& cancel) override;
  void OnSecureLockChange(platform::SecureLockState state) override;
  void OnPrivacyChange(bool impacted) override;
  void OnExternalAddress(const std::string& url) override;

 private:
  bool Idle() const;

  PageWindows& owner_;
  bool asking_outside_ = false;
  bool outside_refused_ = false;
  std::unique_ptr<PageFrame> frame_;
  TWebbrowserG webbrowser_;
  std::unique_ptr<platform::Timer> timer_;
  // The handlers call out to the main window, which may close this window meanwhile.
  common::Liveness liveness_;
};

}  // namespace vorlane
