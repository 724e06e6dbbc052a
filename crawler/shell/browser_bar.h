#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "common/liveness.h"
#include "crawler/shell/command_states.h"
#include "crawler/shell/engine_proxy.h"
#include "crawler/shell/history_box.h"
#include "crawler/shell/shell_changes.h"
#include "crawler/shell/zarn_settings.h"
#include "platform/browser_proxy.h"
#include "platform/failure_log.h"
#include "platform/timer.h"
#include "platform/ui_thread.h"
#include "platform/web_view.h"

namespace zarn {

// The download-control flags of the embedded browser WebBrowser2: images, videos and
// background sounds on; no scripts, Java or ActiveX; no dialogs.
inline constexpr std::uint32_t kEmbeddedBrowserFlags =
    platform::kDlctlDlImages | platform::kDlctlVideos | platform::kDlctlBgSounds |
    platform::kDlctlNoScripts | platform::kDlctlNoJava | platform::kDlctlNoRunActiveXCtls |
    platform::kDlctlNoDlActiveXCtls | platform::kDlctlSilent;

// The embedded browser and its bar (Button11, Button12, Button14, ComboBox4, Button13, Edit16):
// it observes the page view, refuses every new window, keeps the browser's status text and
// lets the address box follow the location. Its loads (Navigate, back, forward, reload) go
// through the proxy the workers use (EngineRouteOf; links followed inside the page keep the
// route of the last of them), and every top-level load is bounded by the page time-out as the
// workers' requests are: a load that makes no progress for that long is stopped and reported
// as failed.
// UI thread only. It does not own the view, the UI thread, the address box, the command
// states, the settings, the clock or the proxy (null: the engine's own route), which must
// outlive it; it sets itself as the view's observer and clears that in its destructor.
class BrowserBar : public platform::WebViewObserver {
 public:
  BrowserBar(platform::WebView& view, platform::UiThread& ui, HistoryBox& address_box,
             const CommandStates& commands, const ZarnSettings& settings, platform::Clock& clock,
             platform::BrowserProxy* proxy);
  ~BrowserBar() override;
  BrowserBar(const BrowserBar&) = delete;
  BrowserBar& operator=(const BrowserBar&) = delete;

  void SetChangeListener(ShellChangeListener listener) { listener_ = std::move(listener); }
  // Where document-complete events go (the crawl's harvest); none by default.
  void SetDocumentCompleteHandler(std::function<void(const std::string&, bool)> handler) {
    document_complete_ = std::move(handler);
  }

  // Where a load that failed goes (its URL): the page time-out passed, or the proxy setting
  // refused it. None by default.
  void SetLoadFailedHandler(std::function<void(const std::string&)> handler) {
    load_failed_ = std::move(handler);
  }

  // Where the failed loads are written (standard error without one).
  void SetFailureLog(std::shared_ptr<platform::FailureLog> log) { log_ = std::move(log); }

  // Pending events run; a busy browser is stopped; it navigates to `url`; pending
  // events run again.
  void Navigate(const std::string& url);
  // A busy browser stopped; the completion the engine reports for the stopped load afterwards
  // is not passed on.
  void StopLoading();
  // The engine takes the route of the proxy setting now, for pages loaded elsewhere than here
  // (the slideshow's); a refused setting leaves the route as it is. May let events run.
  void TakeProxySetting();
  // "Go" (Button13, or Enter in ComboBox4): records the address in its history and navigates
  // to it. Does nothing while Button13 is disabled or the address is empty.
  void Go();
  void Back();     // Button11
  void Forward();  // Button12
  void Reload();   // Button14

  const std::string& StatusText() const { return status_text_; }  // Edit16 (CP932)
  platform::WebView& view() { return view_; }

  // platform::WebViewObserver
  void OnBeforeNavigate(const std::string& url, bool top_level) override;
  void OnProgressChange(int progress, int progress_max) override;
  void OnNavigateComplete(const std::string& url, bool top_level) override;
  void OnStatusTextChange(const std::string& text) override;
  void OnDocumentComplete(const std::string& url, bool top_level) override;
  void OnNewWindow(const std::string& url, bool& cancel) override;

 private:
  void Notify(ShellChange change) {
    if (listener_) listener_(change);
  }
  // Sets the engine's route for the next load; false (the failure told) when it is refused.
  // A new route lets pending events run.
  bool RouteLoad(const std::string& url);
  void TakeRoute(const EngineRoute& route);
  // `load` of the view through the route, while `command` is enabled.
  void RoutedLoad(Command command, void (platform::WebView::*load)());
  // The load watchdog: (re)started by a load's start and progress, stopped by its completion.
  void ArmWatchdog();
  void DisarmWatchdog();
  void LoadTimedOut();
  // `why` (UTF-8) goes to the log and the browser's status text.
  void LoadFailed(const std::string& url, const std::string& why);

  platform::WebView& view_;
  platform::UiThread& ui_;
  HistoryBox& address_box_;
  const CommandStates& commands_;
  const ZarnSettings& settings_;
  platform::BrowserProxy* proxy_;
  std::unique_ptr<platform::Timer> watchdog_;
  std::string loading_url_;
  // A load was stopped here; the engine reports its completion after the stop, before the
  // next load begins.
  bool stopped_load_pending_ = false;
  std::function<void(const std::string&)> load_failed_;
  std::shared_ptr<platform::FailureLog> log_;
  std::string status_text_;
  ShellChangeListener listener_;
  std::function<void(const std::string&, bool)> document_complete_;
  common::Liveness liveness_;
};

}  // namespace zarn
