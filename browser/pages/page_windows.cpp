/*
 * Keeps the open page windows, their tab captions and the selected tab in step, and sends
 * navigation, tab and mode actions to the right window. windows_ and captions_ share one index, so
 * they grow and shrink together before the tab listeners are told. selected_ and active_ are
 * separate: the first follows the tab strip, while the second is given a window only in Activated.
 * Activation copies the state stored in a window to the shared commands, URL box and status bar,
 * and closing the last window through Close clears them.
 */
#include "browser/pages/page_windows.h"

#include <algorithm>
#include <utility>

#include "browser/core/command_ids.h"
#include "browser/core/command_table.h"
#include "common/cp932_text.h"
#include "common/file_io.h"
#include "common/wire_address.h"
#include "platform/open_outside.h"

namespace vorlane {

namespace {

// Local files keep no scroll position.
bool IsLocalAddress(const std::string& url) {
  // A plain path counts as local too: "/home/a.htm" matches through its first character.
  return common::ContainsNoCase(url, "file://") || (!url.empty() && url[0] == '/');
}

}  // namespace

PageWindows::PageWindows(Deps deps) : deps_(deps) {}

bool PageWindows::OpenOutside(const std::string& url) {
  return platform::OpenOutside(deps_.shell, deps_.dialogs, url, deps_.failure_log);
}

PageWindows::~PageWindows() {
  // Cleared first, so that IsActive is false for each window while it is being destroyed.
  active_ = nullptr;
  windows_.clear();
}

int PageWindows::IndexOf(const PageWindow& window) const {
  for (int i = 0; i < TabCount(); ++i) {
    if (windows_[i].get() == &window) return i;
  }
  return -1;
}

PageWindow* PageWindows::WindowOf(const PageFrame& frame) const {
  for (const auto& window : windows_) {
    if (&window->Frame() == &frame) return window.get();
  }
  return nullptr;
}

void PageWindows::TabsChanged() {
  for (const auto& listener : tab_listeners_) listener();
}

void PageWindows::SelectTab(int index) {
  // Listeners hear only of real changes, so selecting the current tab again costs nothing.
  if (selected_ == index) return;
  selected_ = index;
  TabsChanged();
}

void PageWindows::RememberScroll() {
  if (selected_ < 0) return;
  const platform::WebView& view = windows_[selected_]->View();
  const std::string location = view.LocationUrl();
  // A position is stored only for a settled page with a body and a known address; while a page
  // loads, its scroll position says nothing about where the user was.
  if (location.empty() || view.GetReadyState() != platform::ReadyState::kComplete || view.Busy() ||
      IsLocalAddress(last_nav_url_) || !view.HasBody()) {
    return;
  }
  scrolls_.Remember(location, view.ScrollTop());
}

void PageWindows::UrlNav(const std::string& url) {
  if (url.empty()) return;
  if (deps_.commands.Checked(cmd::kEditMode)) deps_.events.NavigationInEditMode();
  last_nav_url_ = url;
  RememberScroll();

  // A window that shows the address, or was asked for it, is only raised and not loaded again.
  // RequestedUrl catches a page that is still loading or that was redirected elsewhere.
  for (int i = 0; i < TabCount(); ++i) {
    PageWindow& window = *windows_[i];
    if (window.View().LocationUrl() == url || window.RequestedUrl == url) {
      window.Frame().BringToFront();
      if (window.Frame().WindowState() != PageFrame::State::kMaximized) window.Frame().Maximize();
      SelectTab(i);
      return;
    }
  }

  if (windows_.empty()) {
    PageWindow& window = CreatePageWindow();
    // Set before navigating, so that a second request for the same address finds this window while
    // it still loads.
    window.RequestedUrl = url;
    window.View().Navigate(url);
  } else if (selected_ == 0) {
    (active_ ? *active_ : *windows_[0]).View().Navigate(url);
  } else {
    // With a tab other than the first selected, that tab keeps its page: the address is loaded
    // into the first window, which then comes to the front.
    PageWindow& first = *windows_[0];
    first.View().Navigate(url);
    first.Frame().BringToFront();
    SelectTab(0);
    if (first.Frame().WindowState() != PageFrame::State::kMaximized) first.Frame().Maximize();
  }
}

PageWindow& PageWindows::CreatePageWindow() {
  // Until the new window is in windows_, WindowOf cannot find its frame, and an activation would
  // be lost. While this flag is set, Activated stores the frame instead; the latest one reported
  // wins.
  creating_ = true;
  pending_activation_ = nullptr;
  auto owned = std::make_unique<PageWindow>(*this, deps_.frames.CreatePageFrame(), deps_.clock);
  PageWindow& window = *owned;
  window.LoadCount = 0;
  windows_.push_back(std::move(owned));
  captions_.emplace_back();
  selected_ = TabCount() - 1;
  TabsChanged();
  window.Frame().Maximize();
  deps_.commands.SetEnabled(cmd::kMaximizePage, true);
  if (const std::optional<int> mode = modes_.FirstCheckedMode()) ApplyMode(window, *mode);
  creating_ = false;
  // creating_ must be false by now, or Activated would only store the frame again. The exchange
  // empties the slot before the call, so the activation is replayed once.
  if (PageFrame* pending = std::exchange(pending_activation_, nullptr)) Activated(*pending);
  window.Frame().BringToFront();
  return window;
}

void PageWindows::ApplyMode(PageWindow& window, int mode_number) {
  const BrowseModeInfo& mode = BrowseModeOrDefault(mode_number);
  window.Browser().SetDownloadOptions(ApplyModeBits(window.Browser().DownloadOptions(), mode));
  // The number of the mode actually used is stored, which may differ from mode_number if the
  // default was taken.
  window.BrowseMode = mode.number;
}

void PageWindows::SetModeButtons(const ModeButtons::States& states) {
  // Only the buttons change here; a window gets its mode when it is created or when a button is
  // clicked.
  modes_ = ModeButtons::FromStored(states);
  ModesChanged();
}

void PageWindows::ModesChanged() {
  for (const auto& listener : mode_listeners_) listener();
}

void PageWindows::ModeButtonClick(int mode_number) {
  if (!modes_.Check(mode_number)) return;  // an already checked button raises no click
  ModesChanged();
  // Without an active window the button stays checked, and CreatePageWindow applies its mode to
  // the next window.
  if (windows_.empty() || !active_) return;
  ApplyMode(*active_, mode_number);
  active_->View().Refresh();
}

void PageWindows::Activated(PageFrame& frame) {
  if (creating_) {
    pending_activation_ = &frame;
    return;
  }
  PageWindow* window = WindowOf(frame);
  if (!window) return;
  // Must come before ModeButtonClick, which applies the mode to active_ and refreshes it.
  active_ = window;
  // Checks the button of this window's own mode. If it was checked already nothing more happens;
  // if not, the mode is applied again and the page is refreshed.
  ModeButtonClick(BrowseModeOrDefault(window->BrowseMode).number);
  deps_.url_box.SetText(window->View().LocationUrl());
  SelectTab(IndexOf(*window));
  ShowActionStates(*window);
  deps_.commands.SetEnabled(cmd::kPageForward, window->CanGoForward);
  deps_.commands.SetEnabled(cmd::kPageBack, window->CanGoBack);
  deps_.status.HideGauge();
  deps_.status.SetPanelText(4, window->StatusText);
  deps_.status.SetPanelText(3, window->LastModifiedText);
  DrawSecureLockIcon();
  DrawPrivacyImpactedIcon();
}

void PageWindows::ShowActionStates(const PageWindow& window) {
  for (std::size_t i = 0; i < kPageActions.size(); ++i) {
    deps_.commands.SetEnabled(kPageActions[i], window.ActionStates[i]);
  }
}

void PageWindows::SetTabCaptionOf(const PageWindow& window, const std::string& caption) {
  const int index = IndexOf(window);
  // A window that is not registered has index -1 and is ignored.
  if (index < 0 || captions_[index] == caption) return;
  captions_[index] = caption;
  TabsChanged();
}

void PageWindows::DrawSecureLockIcon() {
  if (active_) deps_.status.DrawSecureLockIcon(active_->LockState);
}

void PageWindows::DrawPrivacyImpactedIcon() {
  if (active_) deps_.status.DrawPrivacyImpactedIcon(active_->PrivacyImpacted);
}

void PageWindows::Closed(PageFrame& frame) {
  if (PageWindow* window = WindowOf(frame)) Close(*window);
}

void PageWindows::Close(PageWindow& window) {
  const int index = IndexOf(window);
  if (index < 0) return;
  if (active_ == &window) active_ = nullptr;
  // The window is taken out of the list but kept alive until the listeners have run, so they see a
  // list without it and no half-destroyed window.
  std::unique_ptr<PageWindow> closing = std::move(windows_[index]);
  windows_.erase(windows_.begin() + index);
  captions_.erase(captions_.begin() + index);
  // Keeps the selection in range: with three tabs and index 2 selected, closing one leaves two,
  // and the selection moves to 1.
  if (selected_ >= TabCount()) selected_ = TabCount() - 1;
  if (windows_.empty()) selected_ = -1;
  TabsChanged();
  closing.reset();
  if (windows_.empty()) ClearAfterLastWindow();
}

void PageWindows::ClearAfterLastWindow() {
  deps_.commands.SetEnabled(cmd::kMaximizePage, false);
  // Back, forward and refresh have no page left to act on.
  for (std::string_view action : {cmd::kPageBack, cmd::kPageForward, cmd::kRefresh}) {
    deps_.commands.SetEnabled(action, false);
  }
  for (std::string_view action : kPageActions) deps_.commands.SetEnabled(action, false);
  deps_.status.SetPanelText(4, {});
  deps_.status.SetPanelText(3, {});
  deps_.url_box.SetText({});
  deps_.status.HideGauge();
}

void PageWindows::CloseAll() {
  active_ = nullptr;
  // The stored frame belongs to a window destroyed below, so the pointer must not outlive it.
  pending_activation_ = nullptr;
  windows_.clear();
  captions_.clear();
  selected_ = -1;
  TabsChanged();
}

void PageWindows::Back() {
  if (!active_) return;
  // Set before the view is told to move, so that the flag is already up when the document
  // completes.
  BackForwardPending = true;
  active_->View().GoBack();
}

void PageWindows::Forward() {
  if (!active_) return;
  BackForwardPending = true;
  active_->View().GoForward();
}

void PageWindows::Refresh() {
  if (active_) active_->View().Refresh();
}

void PageWindows::Go() {
  deps_.url_box.RecordInHistory();
  // A copy: opening the page writes the box. A typed web address goes as browsers send it.
  const std::string url = common::WireWebAddress(deps_.url_box.Text());
  UrlNav(url);
}

void PageWindows::OpenLocalPage() {
  const auto file = deps_.dialogs.ChooseOpenFile({}, {}, "HTML (*.htm *.html)");
  // A cancelled chooser gives no file, and nothing is opened.
  if (file) UrlNav(common::PathToCp932(*file));  // the chooser gives a file-system path
}

// The index is not checked here; callers pass one within the tab range.
void PageWindows::ShowTab(int index) {
  PageWindow& window = *windows_[index];
  window.Frame().BringToFront();
  window.Frame().Maximize();
  SelectTab(index);
}

void PageWindows::TabMouseDown(int tab_index, MouseButton button) {
  if (tab_index < 0 || tab_index >= TabCount()) return;
  if (button == MouseButton::kLeft) {
    PageWindow& window = *windows_[tab_index];
    // Raising the frame does not set active_ itself; that happens when the frame is reported to
    // Activated.
    window.Frame().BringToFront();
    window.Frame().Maximize();
  } else if (button == MouseButton::kRight) {
    PageWindow& window = *windows_[tab_index];
    window.View().Navigate("about:blank");
    // Destroys the window, so the reference must not be used after this call.
    Close(window);
  }
}

void PageWindows::TabWheel(bool down) {
  if (windows_.empty()) return;
  // The ends do not wrap: with three tabs, wheeling down at index 2 or up at index 0 does nothing.
  if (down && selected_ < TabCount() - 1) ShowTab(selected_ + 1);
  if (!down && selected_ > 0) ShowTab(selected_ - 1);
}

void PageWindows::ToggleMaximized() {
  if (windows_.empty() || !active_) return;
  if (active_->Frame().WindowState() == PageFrame::State::kNormal) {
    active_->Frame().Maximize();
  } else {
    active_->Frame().ShowNormal();
  }
}

void PageWindows::ListTabs() {
  if (windows_.empty()) return;
  // The rows are read first: letting events run between rows may close a window.
  std::vector<TopRow> rows;
  for (const auto& window : windows_) {
    rows.push_back({0, window->View().LocationUrl(), "", "", "", 0, window->View().LocationName()});
  }
  // Handling events may destroy this object, and deps_ with it, so the watch is checked after each
  // row before anything else is touched.
  const common::LivenessWatch alive = liveness_.Watch();
  deps_.top_fill.BeginList();
  for (const TopRow& row : rows) {
    deps_.top_fill.AddRow(row);
    deps_.ui.ProcessEvents();
    if (!alive.Alive()) return;  // the main window closed meanwhile
  }
  deps_.top_fill.EndList();
}

void PageWindows::CloseAllTabs() {
  if (windows_.empty()) return;
  // The count is taken once, so at most as many windows are closed as were open at the start.
  // Index 0 is closed each time because the rest move down; the second condition ends the loop
  // early if windows vanish by other means.
  for (int n = TabCount(); n > 0 && !windows_.empty(); --n) {
    PageWindow& first = *windows_[0];
    first.View().Navigate("about:blank");
    Close(first);
  }
  const common::LivenessWatch alive = liveness_.Watch();
  // Events handled here may write to the commands, URL box and status bar again after Close
  // cleared them, so they are reset once more below.
  deps_.ui.ProcessEvents();
  if (!alive.Alive()) return;
  deps_.commands.SetEnabled(cmd::kMaximizePage, false);
  for (std::string_view action : kPageActions) deps_.commands.SetEnabled(action, false);
  deps_.url_box.SetText({});
  deps_.status.SetPanelText(4, {});
  deps_.status.SetPanelText(3, {});
  deps_.status.HideGauge();
}

}  // namespace vorlane
