/*
 * Drives the browser bar against a fake web view and a UI thread whose event processing the test
 * controls. The bar shares the address box and the command states with the test: Go takes the
 * box's text, records it in the history and navigates, while page events come back through the
 * view's observer and update the box, the status text and the change listener. The command states
 * decide whether a button does anything, and the last test follows them from crawling to idle to
 * resuming.
 */
#include "crawler/shell/browser_bar.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/fake/fake_web_view.h"
#include "platform/fake/manual_ui_thread.h"

namespace zarn {
namespace {

class BrowserBarTest : public ::testing::Test {
 protected:
  BrowserBarTest() : bar_(view_, ui_, box_, commands_) {
    bar_.SetChangeListener([this](ShellChange c) { changes_.push_back(c); });
  }
  platform::FakeWebView view_;
  platform::ManualUiThread ui_;
  HistoryBox box_;
  CommandStates commands_;
  // Declared after the four objects it is given: members are built in this order and destroyed in
  // reverse, so those exist for the bar's whole life.
  BrowserBar bar_;
  std::vector<ShellChange> changes_;
};

TEST_F(BrowserBarTest, WebNavStopsABusyBrowserAndLetsEventsRun) {
  view_.busy = true;
  bar_.WebNav("http://127.0.0.1/a");
  EXPECT_EQ(view_.stop_calls, 1);
  EXPECT_EQ(view_.navigations, (std::vector<std::string>{"http://127.0.0.1/a"}));
  EXPECT_EQ(ui_.process_events_calls(), 2);
  view_.busy = false;
  bar_.WebNav("about:blank");
  // Still 1: a view that is not busy is navigated without a stop.
  EXPECT_EQ(view_.stop_calls, 1);
}

TEST_F(BrowserBarTest, ABarDestroyedWhileEventsRunNavigatesNothing) {
  auto bar = std::make_unique<BrowserBar>(view_, ui_, box_, commands_);
  view_.busy = true;
  // The bar is destroyed while its own WebNav is still on the stack. After the events have run,
  // WebNav must notice this before it touches a member, the stop included.
  ui_.SetOnProcessEvents([&] { bar.reset(); });  // the window closes meanwhile
  bar->WebNav("http://127.0.0.1/a");
  EXPECT_EQ(view_.stop_calls, 0);
  EXPECT_TRUE(view_.navigations.empty());
}

TEST_F(BrowserBarTest, GoRecordsTheAddressAndFollowsTheLocation) {
  box_ = {{"http://127.0.0.1/old"}, "http://127.0.0.1/new"};
  bar_.Go();
  EXPECT_EQ(box_.items.front(), "http://127.0.0.1/new");
  EXPECT_EQ(view_.navigations.back(), "http://127.0.0.1/new");

  std::vector<std::string> completed;
  bar_.SetDocumentCompleteHandler([&](const std::string& url, bool) { completed.push_back(url); });
  // The page ends up at another address than Go asked for; the box takes over the one really
  // loaded.
  view_.LoadPage("http://127.0.0.1/moved", "t");
  EXPECT_EQ(box_.text, "http://127.0.0.1/moved");
  EXPECT_EQ(completed, (std::vector<std::string>{"http://127.0.0.1/moved"}));
}

TEST_F(BrowserBarTest, DisabledOrEmptyGoDoesNothing) {
  // Blanks count as empty. The commands are still on here, so it is the text that stops this Go,
  // and ButtonOff that stops the next.
  box_.text = "  ";
  bar_.Go();
  commands_.ButtonOff();
  box_.text = "http://127.0.0.1/";
  bar_.Go();
  bar_.Back();
  bar_.Forward();
  bar_.Reload();
  EXPECT_TRUE(view_.navigations.empty());
  EXPECT_TRUE(box_.items.empty());
  // The three counters are summed, so zero means that none of the buttons got through.
  EXPECT_EQ(view_.back_calls + view_.forward_calls + view_.refresh_calls, 0);
  commands_.ButtonOn();
  bar_.Back();
  bar_.Forward();
  bar_.Reload();
  EXPECT_EQ(view_.back_calls + view_.forward_calls + view_.refresh_calls, 3);
}

TEST_F(BrowserBarTest, RefusesNewWindowsAndKeepsTheStatusText) {
  bool cancel = false;
  // `cancel` is passed by reference and starts false, so true can only be the bar's answer.
  view_.observer()->OnNewWindow("http://127.0.0.1/popup", cancel);
  EXPECT_TRUE(cancel);
  view_.observer()->OnStatusTextChange("loading");
  EXPECT_EQ(bar_.StatusText(), "loading");
  EXPECT_EQ(changes_.back(), ShellChange::kBrowserStatus);
}

TEST(CommandStatesTest, RunAndResumeStates) {
  CommandStates c;
  // What a crawl switches off and its end switches on again. Stop and Erase are checked apart,
  // because they stay usable during the crawl.
  const Command run_controls[] = {Command::kFind,    Command::kResume, Command::kBack,
                                  Command::kForward, Command::kGo,     Command::kReload,
                                  Command::kCollect, Command::kIrvine};
  c.ButtonOff();
  EXPECT_EQ(c.Mode(), WindowMode::kCrawling);
  for (Command cmd : run_controls) EXPECT_FALSE(c.Enabled(cmd));
  EXPECT_TRUE(c.Enabled(Command::kStop));
  EXPECT_TRUE(c.Enabled(Command::kErase));
  c.ButtonOn();
  EXPECT_EQ(c.Mode(), WindowMode::kIdle);
  for (Command cmd : run_controls) EXPECT_TRUE(c.Enabled(cmd));
  // Resuming locks fewer controls than crawling: Go still works, but Erase, usable in a crawl, is
  // off.
  c.BeginResume();
  EXPECT_EQ(c.Mode(), WindowMode::kResuming);
  for (Command cmd : {Command::kFind, Command::kResume, Command::kErase, Command::kCollect,
                      Command::kResumeMenu}) {
    EXPECT_FALSE(c.Enabled(cmd));
  }
  EXPECT_TRUE(c.Enabled(Command::kGo));
  EXPECT_TRUE(c.Enabled(Command::kStop));
}

}  // namespace
}  // namespace zarn
