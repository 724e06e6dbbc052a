/*
 * Drives the embedded browser: it starts and stops loads, sets the proxy route before each load it
 * starts, and gives up on a load that stalls. Go leads to Navigate, while Back, Forward and Reload
 * share RoutedLoad; both ways pass through RouteLoad, which can refuse. The view reports back
 * through the On... methods, which run the watchdog and update the address and status texts. A
 * stop made here leaves stopped_load_pending_ set, so that the completion it causes is not taken
 * for a loaded page.
 */
#include "crawler/shell/browser_bar.h"

#include "common/codeset.h"
#include "common/cp932_text.h"
#include "crawler/shell/engine_proxy.h"

namespace zarn {

BrowserBar::BrowserBar(platform::WebView& view, platform::UiThread& ui, HistoryBox& address_box,
                       const CommandStates& commands, const ZarnSettings& settings,
                       platform::Clock& clock, platform::BrowserProxy* proxy)
    : view_(view),
      ui_(ui),
      address_box_(address_box),
      commands_(commands),
      settings_(settings),
      proxy_(proxy),
      watchdog_(clock.CreateTimer()) {
  watchdog_->SetCallback([this] { LoadTimedOut(); });
  view_.SetDownloadControlFlags(kEmbeddedBrowserFlags);
  view_.SetObserver(this);
}

// The view outlives this object and must not keep calling it.
BrowserBar::~BrowserBar() { view_.SetObserver(nullptr); }

bool BrowserBar::RouteLoad(const std::string& url) {
  const EngineRoute route = EngineRouteOf(settings_);
  if (route.kind == EngineRoute::Kind::kRefused) {
    LoadFailed(url, "プロクシの設定が正しくないため読み込みません: " + url);
    return false;
  }
  TakeRoute(route);
  return true;
}

void BrowserBar::TakeRoute(const EngineRoute& route) {
  // A refused setting leaves the engine on its earlier route; this matters for TakeProxySetting,
  // which does not check for it first.
  if (proxy_ == nullptr || route.kind == EngineRoute::Kind::kRefused) return;
  if (route.kind == EngineRoute::Kind::kProxy) {
    proxy_->Use(route.host, route.port);
  } else {
    proxy_->UseNone();
  }
}

void BrowserBar::TakeProxySetting() { TakeRoute(EngineRouteOf(settings_)); }

void BrowserBar::Navigate(const std::string& url) {
  // The watch is a local, so it can still be asked after the events run below have destroyed this
  // object; no member may be touched before that check.
  const common::LivenessWatch alive = liveness_.Watch();
  ui_.ProcessEvents();
  if (!alive.Alive()) return;  // the window closed meanwhile
  StopLoading();
  // Taking a new route lets pending events run.
  if (!RouteLoad(url) || !alive.Alive()) return;
  view_.Navigate(url);
  ui_.ProcessEvents();
}

void BrowserBar::StopLoading() {
  if (!view_.Busy()) return;
  DisarmWatchdog();
  // Set before Stop, so that a completion reported during the call is already recognised.
  stopped_load_pending_ = true;
  view_.Stop();
}

void BrowserBar::Go() {
  if (!commands_.Enabled(Command::kGo)) return;
  const std::string address = common::Trim(address_box_.text);
  if (address.empty()) return;
  AddToHistory(address_box_);
  Notify(ShellChange::kAddressBox);
  Navigate(address_box_.text);
}

void BrowserBar::RoutedLoad(Command command, void (platform::WebView::*load)()) {
  if (!commands_.Enabled(command)) return;
  const common::LivenessWatch alive = liveness_.Watch();
  // The current URL serves only to report a refusal; the route comes from the settings alone.
  if (RouteLoad(view_.LocationUrl()) && alive.Alive()) (view_.*load)();
}

void BrowserBar::Back() { RoutedLoad(Command::kBack, &platform::WebView::GoBack); }

void BrowserBar::Forward() { RoutedLoad(Command::kForward, &platform::WebView::GoForward); }

void BrowserBar::Reload() { RoutedLoad(Command::kReload, &platform::WebView::Refresh); }

void BrowserBar::ArmWatchdog() {
  watchdog_->SetEnabled(false);
  // A setting of 0 or less becomes 1 ms.
  watchdog_->SetInterval(settings_.page_timeout > 0 ? settings_.page_timeout : 1);
  watchdog_->SetEnabled(true);
}

void BrowserBar::DisarmWatchdog() { watchdog_->SetEnabled(false); }

void BrowserBar::LoadTimedOut() {
  DisarmWatchdog();
  const std::string url = loading_url_.empty() ? view_.LocationUrl() : loading_url_;
  stopped_load_pending_ = true;
  view_.Stop();
  LoadFailed(url, "読み込みが時間切れになりました（" + std::to_string(settings_.page_timeout) +
                      " ms の間進まず）: " + url);
}

void BrowserBar::LoadFailed(const std::string& url, const std::string& why) {
  if (log_) {
    log_->Write("embedded browser", why);
  } else {
    platform::FailureLog::WriteToStandardError("embedded browser", why);
  }
  // The message is UTF-8 as logged, but the status text is kept in CP932.
  status_text_ = common::Utf8ToCp932(why);
  Notify(ShellChange::kBrowserStatus);
  if (load_failed_) load_failed_(url);
}

void BrowserBar::OnBeforeNavigate(const std::string& url, bool top_level) {
  if (!top_level) return;
  // A new page must not be swallowed when the stopped load before it never reported its end.
  stopped_load_pending_ = false;
  loading_url_ = url;
  ArmWatchdog();
}

void BrowserBar::OnProgressChange(int, int) {
  // The time-out bounds the silence, not the whole load: at 30,000 ms a page that progresses every
  // 20 seconds is never cut off. Progress that arrives after the watchdog was disarmed does not
  // start it again.
  if (watchdog_->Enabled()) ArmWatchdog();
}

void BrowserBar::OnNavigateComplete(const std::string&, bool top_level) {
  if (!top_level) return;
  address_box_.text = view_.LocationUrl();
  Notify(ShellChange::kAddressBox);
}

void BrowserBar::OnStatusTextChange(const std::string& text) {
  status_text_ = text;
  Notify(ShellChange::kBrowserStatus);
}

void BrowserBar::OnDocumentComplete(const std::string& url, bool top_level) {
  // Frames skip this block: their completions are passed on and leave the watchdog and the stop
  // mark to the top-level page.
  if (top_level) {
    DisarmWatchdog();
    if (stopped_load_pending_) {
      stopped_load_pending_ = false;
      return;  // the end of a load stopped here, not a page to read
    }
  }
  if (document_complete_) document_complete_(url, top_level);
}

void BrowserBar::OnNewWindow(const std::string&, bool& cancel) { cancel = true; }

}  // namespace zarn
