/*
 * Drives the browser bar against a fake web view, a manual UI thread and a fake clock, so that
 * loads, events and time move only when a test says so. Navigations go in through the bar, the
 * view's observer reports back, and the three handlers set in the fixture collect what the bar
 * passes on. The tests settle when a load counts as completed, failed or stopped, and which proxy
 * it takes. The last test covers the command states that the bar consults before it acts.
 */
#include "crawler/shell/browser_bar.h"

#include <gtest/gtest.h>

#include <memory>

#include "common/sj.h"
#include "crawler/shell/engine_proxy.h"
#include "platform/fake/fake_clock.h"
#include "platform/fake/fake_web_view.h"
#include "platform/fake/manual_ui_thread.h"
#include "platform/fake/recording_browser_proxy.h"

namespace zarn {
namespace {

class BrowserBarTest : public ::testing::Test {
 protected:
  // The bar is handed the fixture's own objects, which are declared before bar_ and so are built
  // before it and destroyed after it. A test can therefore change settings_, commands_ or box_
  // directly and the next call on bar_ sees it.
  BrowserBarTest() : bar_(view_, ui_, box_, commands_, settings_, clock_, &proxy_) {
    bar_.SetChangeListener([this](ShellChange c) { changes_.push_back(c); });
    bar_.SetLoadFailedHandler([this](const std::string& url) { failed_.push_back(url); });
    bar_.SetDocumentCompleteHandler(
        [this](const std::string& url, bool) { completed_.push_back(url); });
  }
  platform::FakeWebView view_;
  platform::ManualUiThread ui_;
  HistoryBox box_;
  CommandStates commands_;
  ZarnSettings settings_;
  platform::FakeClock clock_;
  platform::RecordingBrowserProxy proxy_;
  BrowserBar bar_;
  std::vector<ShellChange> changes_;
  std::vector<std::string> failed_;
  std::vector<std::string> completed_;
};

TEST_F(BrowserBarTest, NavigateStopsABusyBrowserAndLetsEventsRun) {
  view_.busy = true;
  bar_.Navigate("http://127.0.0.1/a");
  EXPECT_EQ(view_.stop_calls, 1);
  EXPECT_EQ(view_.navigations, (std::vector<std::string>{"http://127.0.0.1/a"}));
  // Both rounds of events belong to this one navigation. They are the moments in which other code
  // can run, even code that destroys the bar, as the next test does.
  EXPECT_EQ(ui_.process_events_calls(), 2);
  view_.busy = false;
  bar_.Navigate("about:blank");
  EXPECT_EQ(view_.stop_calls, 1);
}

// Navigate is still on the stack when its own bar is deleted. Once the events have run it has to
// notice that and return without touching a member or the view, so neither the stop nor the
// navigation happens.
TEST_F(BrowserBarTest, ABarDestroyedWhileEventsRunNavigatesNothing) {
  auto bar = std::make_unique<BrowserBar>(view_, ui_, box_, commands_, settings_, clock_, &proxy_);
  view_.busy = true;
  ui_.SetOnProcessEvents([&] { bar.reset(); });  // the window closes meanwhile
  bar->Navigate("http://127.0.0.1/a");
  EXPECT_EQ(view_.stop_calls, 0);
  EXPECT_TRUE(view_.navigations.empty());
}

TEST_F(BrowserBarTest, GoRecordsTheAddressAndFollowsTheLocation) {
  box_ = {{"http://127.0.0.1/old"}, "http://127.0.0.1/new"};
  bar_.Go();
  EXPECT_EQ(box_.items.front(), "http://127.0.0.1/new");
  EXPECT_EQ(view_.navigations.back(), "http://127.0.0.1/new");

  // The page arrives under another address than the one asked for, as after a redirect. The box
  // then shows where the browser really is, and the completion carries that address too.
  view_.LoadPage("http://127.0.0.1/moved", "t");
  EXPECT_EQ(box_.text, "http://127.0.0.1/moved");
  EXPECT_EQ(completed_, (std::vector<std::string>{"http://127.0.0.1/moved"}));
}

TEST_F(BrowserBarTest, DisabledOrEmptyGoDoesNothing) {
  // Blanks alone count as an empty address: nothing is loaded and nothing enters the history.
  box_.text = "  ";
  bar_.Go();
  // From here the address is valid, so only the disabled commands keep the bar from acting.
  commands_.EnterCrawling();
  box_.text = "http://127.0.0.1/";
  bar_.Go();
  bar_.Back();
  bar_.Forward();
  bar_.Reload();
  EXPECT_TRUE(view_.navigations.empty());
  EXPECT_TRUE(box_.items.empty());
  EXPECT_EQ(view_.back_calls + view_.forward_calls + view_.refresh_calls, 0);
  commands_.LeaveCrawling();
  bar_.Back();
  bar_.Forward();
  bar_.Reload();
  EXPECT_EQ(view_.back_calls + view_.forward_calls + view_.refresh_calls, 3);
}

TEST_F(BrowserBarTest, RefusesNewWindowsAndKeepsTheStatusText) {
  bool cancel = false;
  // The observer answers through the cancel reference; true keeps the engine from opening the
  // popup.
  view_.observer()->OnNewWindow("http://127.0.0.1/popup", cancel);
  EXPECT_TRUE(cancel);
  view_.observer()->OnStatusTextChange("loading");
  EXPECT_EQ(bar_.StatusText(), "loading");
  EXPECT_EQ(changes_.back(), ShellChange::kBrowserStatus);
}

TEST_F(BrowserBarTest, ALoadWithoutProgressForThePageTimeOutIsStoppedAndFails) {
  settings_.page_timeout = 5000;
  const std::string url = "http://127.0.0.1/never";
  bar_.Navigate(url);
  view_.BeginLoad(url);
  clock_.Advance(4999);
  view_.observer()->OnProgressChange(10, 100);  // progress: the time-out starts again
  // 9998 ms have passed since the load began, but only 4999 since the last progress, so the load
  // is still within its 5000 ms. One more millisecond reaches the limit.
  clock_.Advance(4999);
  EXPECT_EQ(view_.stop_calls, 0);
  EXPECT_TRUE(failed_.empty());

  clock_.Advance(1);
  EXPECT_EQ(view_.stop_calls, 1);
  EXPECT_EQ(failed_, std::vector<std::string>{url});
  EXPECT_EQ(bar_.StatusText(),
            common::Sj("読み込みが時間切れになりました（5000 ms の間進まず）: ") + url);
  // The engine then reports the stopped load complete: no page to read.
  view_.FinishLoad("");
  // A stopped load still ends with a completion from the engine. Passing it on would report one
  // address as failed and completed at once.
  EXPECT_TRUE(completed_.empty());
  // The next load completes as usual, and a completed load is never timed out.
  view_.LoadPage("http://127.0.0.1/b", "b");
  // Four times the time-out passes after the completion, so a timer left running would show up as
  // a second failure or a second stop.
  clock_.Advance(20000);
  EXPECT_EQ(completed_, std::vector<std::string>{"http://127.0.0.1/b"});
  EXPECT_EQ(failed_.size(), 1u);
  EXPECT_EQ(view_.stop_calls, 1);
}

TEST_F(BrowserBarTest, TheCompletionOfALoadStoppedForANewOneIsNotPassedOn) {
  view_.BeginLoad("http://127.0.0.1/slow");
  bar_.Navigate("http://127.0.0.1/next");
  // The view was still loading the slow page, so Navigate stops it first. That stop produces the
  // completion with an empty address below, which must not be taken for the end of the new load.
  EXPECT_EQ(view_.stop_calls, 1);
  // As the engine does: the stopped load ends before the new one begins.
  view_.observer()->OnDocumentComplete("", true);
  view_.LoadPage("http://127.0.0.1/next", "next");
  EXPECT_EQ(completed_, std::vector<std::string>{"http://127.0.0.1/next"});
}

// Lines without a colon are skipped, and the first line with one decides. In the second case ""
// and "nohost" are passed over, "p1.example:8080:x" gives host and port without its third field,
// and "p2:1" is never reached. If the deciding line has a bad port or no host, the load is refused
// instead of going out directly.
TEST_F(BrowserBarTest, LoadsGoThroughTheWorkersProxyWheneverTheyUseOne) {
  const struct {
    const char* name;
    bool use_proxy;
    std::vector<std::string> lines;
    std::string route;  // "none", "host:port" or "refused"
  } cases[] = {
      {"box unchecked", false, {"proxy.example:3128"}, "none"},
      {"first line naming a proxy",
       true,
       {"", "nohost", "p1.example:8080:x", "p2:1"},
       "p1.example:8080"},
      {"no line names one", true, {"nohost", ""}, "none"},
      {"empty list", true, {}, "none"},
      {"a port that is no number", true, {"p.example:80a"}, "refused"},
      {"a port out of range", true, {"p.example:70000"}, "refused"},
      {"no host", true, {":3128"}, "refused"},
  };
  for (const auto& c : cases) {
    settings_.use_proxy = c.use_proxy;
    settings_.proxies = c.lines;
    view_.navigations.clear();
    // The cases share one bar and one view, so the records of the case before are emptied first.
    failed_.clear();
    bar_.Navigate("http://127.0.0.1/a");
    if (c.route == "refused") {
      EXPECT_TRUE(view_.navigations.empty()) << c.name;
      // A refused route goes to the same handler as a failed load, so whoever waits for this page
      // hears that it will not come.
      EXPECT_EQ(failed_, std::vector<std::string>{"http://127.0.0.1/a"}) << c.name;
      EXPECT_EQ(EngineRouteOf(settings_).kind, EngineRoute::Kind::kRefused) << c.name;
    } else {
      EXPECT_EQ(view_.navigations.size(), 1u) << c.name;
      EXPECT_EQ(proxy_.Current(), c.route) << c.name;
      EXPECT_TRUE(failed_.empty()) << c.name;
    }
  }
}

// A crawl and a resume switch off different sets of commands. During a crawl the browser commands
// are off while Stop and Erase stay on; during a resume Erase is off too, but Go still works.
TEST(CommandStatesTest, RunAndResumeStates) {
  CommandStates c;
  const Command run_controls[] = {Command::kFind,    Command::kResume, Command::kBack,
                                  Command::kForward, Command::kGo,     Command::kReload,
                                  Command::kCollect, Command::kIrvine};
  c.EnterCrawling();
  EXPECT_EQ(c.Mode(), WindowMode::kCrawling);
  for (Command cmd : run_controls) EXPECT_FALSE(c.Enabled(cmd));
  EXPECT_TRUE(c.Enabled(Command::kStop));
  EXPECT_TRUE(c.Enabled(Command::kErase));
  c.LeaveCrawling();
  EXPECT_EQ(c.Mode(), WindowMode::kIdle);
  for (Command cmd : run_controls) EXPECT_TRUE(c.Enabled(cmd));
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
