#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "browser/core/history_box_model.h"
#include "browser/core/page_navigator.h"
#include "browser/lists/top_list_fill.h"
#include "browser/pages/browse_modes.h"
#include "browser/pages/page_events.h"
#include "browser/pages/page_frame.h"
#include "browser/pages/page_status_bar.h"
#include "browser/pages/page_window.h"
#include "browser/pages/scroll_memory.h"
#include "common/liveness.h"
#include "platform/dialogs.h"
#include "platform/shell.h"
#include "platform/timer.h"
#include "platform/ui_thread.h"

namespace vorlane {

class CommandTable;

// The main window's page windows: the registry behind the tab strip `TabControl1` (one tab per
// window, in creation order), `UrlNav`, the navigation commands, the tab strip and its menu,
// the mode buttons, and what activation and closing restore. It owns the page windows; the
// Qt layer reports activations and closes of their frames and mirrors the tabs. UI thread
// only; every reference given to it must outlive it.
class PageWindows : public PageNavigator {
 public:
  struct Deps {
    CommandTable& commands;
    PageStatusBar& status;
    HistoryBoxModel& url_box;  // ComboBox1
    const ListFocusQuery& list_focus;
    PageEvents& events;
    PageFrameFactory& frames;
    platform::Clock& clock;
    platform::UiThread& ui;
    platform::Dialogs& dialogs;
    platform::Shell& shell;                       // links to other programs' schemes
    TopListFill& top_fill;                        // `ListTabs` makes a Top list of the tabs
    platform::FailureLog* failure_log = nullptr;  // addresses not opened; null: stderr
  };
  explicit PageWindows(Deps deps);
  ~PageWindows() override;

  // Shows a URL in a page window (the window that shows it already, else the first one, else
  // a new one).
  void UrlNav(const std::string& url) override;

  // The Qt layer reports that a frame became the active child, or was closed by the user.
  void Activated(PageFrame& frame);
  void Closed(PageFrame& frame);

  // Commands on the active page window.
  void Back();           // Action21
  void Forward();        // Action22
  void Refresh();        // Action23
  void Go();             // Action38, Enter in the URL box, an entry chosen from its list
  void OpenLocalPage();  // Action5

  // The tab strip and its menu.
  enum class MouseButton { kLeft, kRight, kOther };
  void TabMouseDown(int tab_index, MouseButton button);  // tab_index -1: outside any tab
  void TabWheel(bool down);
  void ToggleMaximized();
  void ListTabs();
  void CloseAllTabs();

  // A mode button was clicked (or checked by the program): `mode_number` 0..4.
  void ModeButtonClick(int mode_number);
  const ModeButtons& Modes() const { return modes_; }
  // The checked states as the settings read them (before any window exists), taken as radio
  // buttons take them one after another: the last one stored checked wins.
  void SetModeButtons(const ModeButtons::States& states);
  // Told whenever the checked mode button changes.
  void SubscribeModes(std::function<void()> on_change) {
    mode_listeners_.push_back(std::move(on_change));
  }

  // Closes every page window without navigating it (the main window is going away).
  void CloseAll();

  // The registry.
  int TabCount() const { return static_cast<int>(windows_.size()); }
  PageWindow& Tab(int index) { return *windows_[index]; }
  const std::string& TabCaption(int index) const { return captions_[index]; }
  int SelectedTab() const { return selected_; }
  PageWindow* Active() const { return active_; }
  void Subscribe(std::function<void()> on_tabs_changed) {
    tab_listeners_.push_back(std::move(on_tabs_changed));
  }

  // Main-window state that document-complete processing reads.
  const std::string& LastNavUrl() const { return last_nav_url_; }
  ScrollMemory& Scrolls() { return scrolls_; }
  bool BackForwardPending = false;

  // Called by the page windows.
  bool IsActive(const PageWindow& window) const { return active_ == &window; }
  void ShowActionStates(const PageWindow& window);
  void SetTabCaptionOf(const PageWindow& window, const std::string& title);
  void DrawSecureLockIcon();
  void DrawPrivacyImpactedIcon();
  CommandTable& Commands() { return deps_.commands; }
  PageStatusBar& Status() { return deps_.status; }
  HistoryBoxModel& UrlBox() { return deps_.url_box; }
  const ListFocusQuery& ListFocus() const { return deps_.list_focus; }
  PageEvents& Events() { return deps_.events; }
  platform::UiThread& Ui() { return deps_.ui; }
  // A link of a page that names another program's scheme, handed on by the outside rule.
  // True when it was handed on. Asking may let pending events run.
  bool OpenOutside(const std::string& url);

 private:
  int IndexOf(const PageWindow& window) const;
  PageWindow* WindowOf(const PageFrame& frame) const;
  void RememberScroll();
  PageWindow& CreatePageWindow();
  void ApplyMode(PageWindow& window, int mode_number);
  void ShowTab(int index);
  void SelectTab(int index);
  void Close(PageWindow& window);
  void ClearAfterLastWindow();
  void TabsChanged();
  void ModesChanged();

  Deps deps_;
  std::vector<std::unique_ptr<PageWindow>> windows_;
  std::vector<std::string> captions_;
  int selected_ = -1;
  PageWindow* active_ = nullptr;
  // A window is activated only once its creation is complete; an activation reported while it
  // is being created waits here.
  bool creating_ = false;
  PageFrame* pending_activation_ = nullptr;
  ModeButtons modes_;
  std::string last_nav_url_;
  ScrollMemory scrolls_;
  std::vector<std::function<void()>> tab_listeners_;
  std::vector<std::function<void()>> mode_listeners_;
  common::Liveness liveness_;
};

}  // namespace vorlane
