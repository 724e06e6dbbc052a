/*
 * Joins the address box, the navigation commands and the page view. Commands pass through
 * CommandStates before they touch the view, and events from the view come back through the
 * observer methods, which update the text kept here and notify the shell or pass the event on.
 */
#include "crawler/shell/browser_bar.h"

#include "common/cp932_text.h"

namespace zarn {

BrowserBar::BrowserBar(platform::WebView& view, platform::UiThread& ui, HistoryBox& address_box,
                       const CommandStates& commands)
    : view_(view), ui_(ui), address_box_(address_box), commands_(commands) {
  view_.SetDownloadControlFlags(kEmbeddedBrowserFlags);
  view_.SetObserver(this);
}

BrowserBar::~BrowserBar() { view_.SetObserver(nullptr); }

// Running pending events can destroy this object, so the watch is taken first and checked before
// any member is used again. Nothing may touch a member after the second ProcessEvents either.
void BrowserBar::WebNav(const std::string& url) {
  const common::LivenessWatch alive = liveness_.Watch();
  ui_.ProcessEvents();
  if (!alive.Alive()) return;  // the window closed meanwhile
  if (view_.Busy()) view_.Stop();
  view_.Navigate(url);
  ui_.ProcessEvents();
}

void BrowserBar::Go() {
  if (!commands_.Enabled(Command::kGo)) return;
  // The trimmed copy only decides whether the address is blank; the navigation uses the box's text
  // as it stands after AddToHistory.
  const std::string address = common::Trim(address_box_.text);
  if (address.empty()) return;
  AddToHistory(address_box_);
  Notify(ShellChange::kAddressBox);
  WebNav(address_box_.text);
}

void BrowserBar::Back() {
  if (commands_.Enabled(Command::kBack)) view_.GoBack();
}

void BrowserBar::Forward() {
  if (commands_.Enabled(Command::kForward)) view_.GoForward();
}

void BrowserBar::Reload() {
  if (commands_.Enabled(Command::kReload)) view_.Refresh();
}

void BrowserBar::OnNavigateComplete(const std::string&, bool top_level) {
  // Frames inside a page report their navigations too, and those must not replace the address.
  if (!top_level) return;
  address_box_.text = view_.LocationUrl();
  Notify(ShellChange::kAddressBox);
}

void BrowserBar::OnStatusTextChange(const std::string& text) {
  status_text_ = text;
  Notify(ShellChange::kBrowserStatus);
}

void BrowserBar::OnDocumentComplete(const std::string& url, bool top_level) {
  if (document_complete_) document_complete_(url, top_level);
}

void BrowserBar::OnNewWindow(const std::string&, bool& cancel) { cancel = true; }

}  // namespace zarn
