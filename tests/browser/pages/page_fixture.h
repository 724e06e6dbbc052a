#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "browser/core/command_table.h"
#include "browser/core/vorlane_commands.h"
#include "browser/lists/top_list_fill.h"
#include "browser/lists/url_lists.h"
#include "browser/pages/page_events.h"
#include "browser/pages/page_frame.h"
#include "browser/pages/page_status_bar.h"
#include "browser/pages/page_windows.h"
#include "platform/fake/fake_clock.h"
#include "platform/fake/fake_web_view.h"
#include "platform/fake/manual_ui_thread.h"
#include "platform/fake/recording_shell.h"
#include "platform/fake/scripted_dialogs.h"

namespace vorlane::testing {

// A page frame over a fake view. Bringing it to the front activates it, as the
// multiple-document area does.
class FakePageFrame : public PageFrame {
 public:
  FakePageFrame(PageWindows*& registry, std::vector<FakePageFrame*>& live,
                bool activate_on_maximize)
      : activate_on_maximize_(activate_on_maximize), registry_(registry), live_(live) {
    live_.push_back(this);
  }
  ~FakePageFrame() override { std::erase(live_, this); }

  platform::WebView& View() override { return view; }
  void BringToFront() override {
    ++fronts;
    if (registry_) registry_->Activated(*this);
  }
  State WindowState() const override { return state; }
  void Maximize() override {
    state = State::kMaximized;
    // Showing a child maximised activates it in a multiple-document area.
    if (activate_on_maximize_ && registry_) registry_->Activated(*this);
  }
  void ShowNormal() override { state = State::kNormal; }
  void SetCaption(const std::string& text) override { caption = text; }

  platform::FakeWebView view;
  State state = State::kNormal;
  std::string caption;
  int fronts = 0;

 private:
  bool activate_on_maximize_;
  PageWindows*& registry_;
  std::vector<FakePageFrame*>& live_;
};

class FakeFrames : public PageFrameFactory {
 public:
  std::unique_ptr<PageFrame> CreatePageFrame() override {
    ++created;
    return std::make_unique<FakePageFrame>(registry, live, activate_on_maximize);
  }
  PageWindows* registry = nullptr;
  bool activate_on_maximize = false;
  std::vector<FakePageFrame*> live;
  int created = 0;
};

// What the page windows reach beyond themselves: the URL box, the lists' focus, and an
// observer of their events.
class FakeHost : public PageObserver, public ListFocusQuery {
 public:
  bool ListHasFocus() const override { return list_focus; }
  bool MidListHasFocus() const override { return false; }
  void NavigationInEditMode() override { ++edit_mode_ends; }
  void TitleChanged(PageWindow&, const std::string& title) override {
    visits.push_back(title);
    if (on_visit) on_visit();
  }
  void DocumentComplete(PageWindow&, const std::string& url, bool) override {
    completed.push_back(url);
  }

  HistoryBoxModel url_box;
  bool list_focus = false;
  int edit_mode_ends = 0;
  std::vector<std::string> visits;
  std::function<void()> on_visit;  // what else happens while a visit is recorded
  std::vector<std::string> completed;
};

// The page windows with fakes around them.
struct PageWindowsFixture {
  PageWindowsFixture()
      : commands(VorlaneCommands()),
        fill({lists.top, lists.prefetch_queue, lists.visited_urls, lists.flags, commands, ui,
              list_work}),
        windows({commands, status, host.url_box, host, events, frames, clock, ui, dialogs, shell,
                 fill, &failure_log}) {
    events.Subscribe(host);
    frames.registry = &windows;
    status.Resize(800);
  }
  ~PageWindowsFixture() { frames.registry = nullptr; }

  FakePageFrame& Frame(int i = 0) { return *frames.live.at(i); }
  platform::FakeWebView& View(int i = 0) { return Frame(i).view; }
  // Loads `url` in the first window and lets the completion poll find it complete.
  void Complete(const std::string& url, const std::string& title = "t") {
    View().LoadPage(url, title);
    clock.Advance(100);
  }

  CommandTable commands;
  UrlLists lists;
  StatusBarModel status_model;
  PageStatusBar status{status_model};
  FakeHost host;
  PageEvents events;
  FakeFrames frames;
  platform::FakeClock clock;
  platform::ManualUiThread ui;
  platform::ScriptedDialogs dialogs;
  platform::RecordingShell shell;
  platform::BackgroundTasks list_work;
  TopListFill fill;
  platform::FailureLog failure_log;  // standard error only, unless a test opens a file
  PageWindows windows;
};

}  // namespace vorlane::testing
