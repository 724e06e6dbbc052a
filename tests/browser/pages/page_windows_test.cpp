/*
 * Checks the page windows against fake frames, a fake view and a hand-driven clock: opening
 * addresses, tracking a load to its end, tab handling and the state left behind after closing.
 * Input arrives either as calls on `windows` or as observer events sent from the view, and results
 * are read from the command table, status bar, URL box and top list, which the fixture shares
 * between them. A load takes two steps, the view's own events and then a completion poll that runs
 * when the clock is advanced by 100. Tests that skip the second step do so to look at the state in
 * between.
 */
#include "browser/pages/page_windows.h"

#include <gtest/gtest.h>

#include "browser/core/command_ids.h"
#include "common/file_io.h"
#include "common/sj.h"
#include "page_fixture.h"
#include "support/characters_beyond_sjis.h"
#include "support/temp_dir.h"

namespace vorlane {
namespace {

using testing::PageWindowsFixture;

class PageWindowsTest : public ::testing::Test, public PageWindowsFixture {};

TEST_F(PageWindowsTest, UrlNavCreatesOneWindowAndNeverReloadsTheShownUrl) {
  // An empty address must not even create a frame, so the first real navigation below is what
  // brings the count to one.
  windows.UrlNav("");
  EXPECT_EQ(frames.created, 0);

  windows.UrlNav("http://a/");
  ASSERT_EQ(windows.TabCount(), 1);
  EXPECT_EQ(windows.Tab(0).RequestedUrl, "http://a/");
  EXPECT_EQ(View().navigations, std::vector<std::string>{"http://a/"});
  EXPECT_EQ(Frame().state, PageFrame::State::kMaximized);
  EXPECT_TRUE(commands.Enabled(cmd::kMaximizePage));
  EXPECT_EQ(windows.Active(), &windows.Tab(0));

  // Still loading: the requested URL matches, nothing is reloaded.
  windows.UrlNav("http://a/");
  Complete("http://a/");
  windows.UrlNav("http://a/");
  // Three calls with the same address, before, during and after the load, gave a single
  // navigation: the first compares with nothing, the later two find the address already requested
  // or shown.
  EXPECT_EQ(View().navigations.size(), 1u);

  windows.UrlNav("http://b/");
  EXPECT_EQ(frames.created, 1);
  EXPECT_EQ(View().navigations.back(), "http://b/");
  EXPECT_EQ(windows.LastNavUrl(), "http://b/");
}

TEST_F(PageWindowsTest, UrlNavEndsEditModeFirst) {
  // The checked command stands for edit mode being on; the host's counter shows that navigation
  // asked for it to end.
  commands.SetChecked(cmd::kEditMode, true);
  windows.UrlNav("http://a/");
  EXPECT_EQ(host.edit_mode_ends, 1);
}

// The scroll position of the page being left.
TEST_F(PageWindowsTest, ScrollMemoryRules) {
  windows.UrlNav("http://a/");
  Complete("http://a/");
  View().scroll_top = 0;
  windows.UrlNav("http://b/");  // 0 is never added
  EXPECT_TRUE(windows.Scrolls().ScrollUrls().empty());

  View().scroll_top = 120;
  windows.UrlNav("file:///home/u/page.html");  // going to a local file: not taken
  EXPECT_TRUE(windows.Scrolls().ScrollUrls().empty());
  windows.UrlNav("/home/u/page.html");
  EXPECT_TRUE(windows.Scrolls().ScrollUrls().empty());

  View().busy = true;  // still loading: not taken
  windows.UrlNav("http://c/");
  EXPECT_TRUE(windows.Scrolls().ScrollUrls().empty());

  View().busy = false;
  windows.UrlNav("http://d/");
  EXPECT_EQ(windows.Scrolls().ScrollUrls(), std::vector<std::string>{"http://a/"});
  // Addresses and positions are parallel lists, and positions are stored as decimal text.
  EXPECT_EQ(windows.Scrolls().ScrollTops(), std::vector<std::string>{"120"});

  View().scroll_top = 0;  // an existing entry is updated, also to 0
  windows.UrlNav("http://e/");
  EXPECT_EQ(windows.Scrolls().ScrollTops(), std::vector<std::string>{"0"});

  // Without a body there is no position to read: the 50 is ignored and the entry keeps its 0.
  View().has_body = false;
  View().scroll_top = 50;
  windows.UrlNav("http://f/");
  EXPECT_EQ(windows.Scrolls().ScrollTops(), std::vector<std::string>{"0"});
}

TEST_F(PageWindowsTest, CompletionPollTurnsPageActionsOnAndCountsLocations) {
  windows.UrlNav("http://a/");
  View().BeginLoad("http://a/");
  // While a page loads, actions that need its content are off but refresh stays available.
  EXPECT_FALSE(commands.Enabled(cmd::kSavePage));
  EXPECT_TRUE(commands.Enabled(cmd::kRefresh));
  View().FinishLoad("A");
  // The end of the download leaves the poll armed; it is the poll, finding the page complete, that
  // turns the page actions on and then stops itself.
  EXPECT_TRUE(windows.Tab(0).CompletionTimer().Enabled());
  clock.Advance(100);
  EXPECT_FALSE(windows.Tab(0).CompletionTimer().Enabled());
  for (std::string_view action : kPageActions) EXPECT_TRUE(commands.Enabled(action)) << action;
  EXPECT_EQ(windows.Tab(0).LoadCount, 1);
  EXPECT_EQ(windows.Tab(0).RequestedUrl, "http://a/");

  // A new download switches them off again; the second location replaces RequestedUrl.
  View().BeginLoad("http://a/next");
  EXPECT_FALSE(commands.Enabled(cmd::kPageSetup));
  EXPECT_FALSE(commands.Enabled(cmd::kHarvestLinks));
  View().FinishLoad("B");
  clock.Advance(100);
  // The first location counts 1 and leaves the requested address as it was. A different location
  // raises the count to 2 and takes over as `RequestedUrl`, which covers a page reached by a link
  // and not through `UrlNav`.
  EXPECT_EQ(windows.Tab(0).LoadCount, 2);
  EXPECT_EQ(windows.Tab(0).RequestedUrl, "http://a/next");

  // The same location again counts nothing.
  View().LoadPage("http://a/next", "B");
  clock.Advance(100);
  EXPECT_EQ(windows.Tab(0).LoadCount, 2);
}

TEST_F(PageWindowsTest, CompletionPollWaitsWhileBusy) {
  windows.UrlNav("http://a/");
  View().LoadPage("http://a/", "A");
  View().busy = true;
  // Three times the interval that is enough for an idle page. The poll must stay armed throughout,
  // or the page actions would not come on once the view stops being busy.
  clock.Advance(300);
  EXPECT_TRUE(windows.Tab(0).CompletionTimer().Enabled());
  EXPECT_FALSE(commands.Enabled(cmd::kSavePage));
  View().busy = false;
  clock.Advance(100);
  EXPECT_TRUE(commands.Enabled(cmd::kSavePage));
}

TEST_F(PageWindowsTest, TitleGoesToCaptionTabAndMidList) {
  windows.UrlNav("http://a/");
  const std::string title = common::Sj("あいうえおかきくけこさしすせそたちつてと");
  View().LoadPage("http://a/", title);
  EXPECT_EQ(Frame().caption, title);
  // The tab shows the first 18 of the 20 characters, 36 bytes in CP932, and the cut falls between
  // characters. The frame caption and the title event carry the full text.
  EXPECT_EQ(windows.TabCaption(0), common::Sj("あいうえおかきくけこさしすせそたちつ"));
  EXPECT_EQ(host.visits, std::vector<std::string>{title});
}

TEST_F(PageWindowsTest, BackForwardStateAndCommands) {
  windows.UrlNav("http://a/");
  auto* observer = View().observer();
  // One event updates two places: the command's enabled state and the flag stored with the tab.
  observer->OnCommandStateChange(platform::BrowserCommand::kBack, true);
  EXPECT_TRUE(commands.Enabled(cmd::kPageBack));
  EXPECT_TRUE(windows.Tab(0).CanGoBack);
  observer->OnCommandStateChange(platform::BrowserCommand::kForward, true);
  EXPECT_TRUE(commands.Enabled(cmd::kPageForward));

  windows.Back();
  EXPECT_TRUE(windows.BackForwardPending);
  EXPECT_EQ(View().back_calls, 1);
  // Reset by hand, since otherwise the flag set by `Back` would satisfy the check meant for
  // `Forward`.
  windows.BackForwardPending = false;
  windows.Forward();
  EXPECT_TRUE(windows.BackForwardPending);
  EXPECT_EQ(View().forward_calls, 1);
  windows.Refresh();
  EXPECT_EQ(View().refresh_calls, 1);
}

TEST_F(PageWindowsTest, GoRecordsHistoryAndOpensTheBoxText) {
  host.url_box.SetText("http://typed/");
  windows.Go();
  EXPECT_EQ(host.url_box.Entries(), std::vector<std::string>{"http://typed/"});
  EXPECT_EQ(View().navigations, std::vector<std::string>{"http://typed/"});
}

TEST_F(PageWindowsTest, ATypedAddressBeyondAsciiOpensPercentEncodedAsUtf8) {
  for (const auto& c : test_support::kCharactersBeyondSjis) {
    // The character stands in both the path and the query, so encoding just one of the two parts
    // would fail here.
    host.url_box.SetText("http://typed/caf" + c.cp932 + "/?q=" + c.cp932);
    windows.Go();
    EXPECT_EQ(View().navigations.back(),
              "http://typed/caf" + c.utf8_percent + "/?q=" + c.utf8_percent)
        << c.name;
  }
  host.url_box.SetText("/home/u/caf&#xE9;.html");  // a local file stays a path
  windows.Go();
  EXPECT_EQ(View().navigations.back(), "/home/u/caf&#xE9;.html");
}

// An address without a scheme is never handed to the desktop: the program's log says so.
TEST_F(PageWindowsTest, AnAddressWithoutASchemeIsNotOpenedAndLogged) {
  testing_support::TempDir dir;
  failure_log.OpenFile(dir / "vorlane.log");
  EXPECT_FALSE(windows.OpenOutside("no-scheme-here"));
  EXPECT_TRUE(shell.opened_urls.empty());
  // An unreadable log counts as empty text, so a log that was not written fails the search instead
  // of stopping the test.
  EXPECT_NE(common::ReadWholeFile(dir / "vorlane.log").value_or("").find("no-scheme-here"),
            std::string::npos);
}

TEST_F(PageWindowsTest, OpenLocalPagePassesTheChosenFile) {
  // The answers are used up in order, one per call; the third call finds none left, which acts as
  // a cancelled dialog.
  dialogs.path_answers.push_back(std::filesystem::path("/home/u/a.html"));
  // The chooser answers with a file-system (UTF-8) path; the page gets it as CP932 text.
  dialogs.path_answers.push_back(std::filesystem::path("/home/u/日本語のページ.html"));
  windows.OpenLocalPage();
  windows.OpenLocalPage();
  EXPECT_EQ(View().navigations, (std::vector<std::string>{
                                    "/home/u/a.html", common::Sj("/home/u/日本語のページ.html")}));
  windows.OpenLocalPage();  // cancelled
  EXPECT_EQ(View().navigations.size(), 2u);
}

TEST_F(PageWindowsTest, ClosingTheLastWindowClearsPageState) {
  windows.UrlNav("http://a/");
  Complete("http://a/");
  // Fills in a status text and both history commands first, so that the checks after closing prove
  // that they were cleared and not merely unset from the start.
  View().observer()->OnStatusTextChange("http://link/");
  EXPECT_EQ(status.PanelText(4), "http://link/");
  View().observer()->OnCommandStateChange(platform::BrowserCommand::kBack, true);
  View().observer()->OnCommandStateChange(platform::BrowserCommand::kForward, true);
  ASSERT_TRUE(commands.Enabled(cmd::kRefresh));
  windows.Closed(Frame());
  for (std::string_view action : {cmd::kPageBack, cmd::kPageForward, cmd::kRefresh}) {
    EXPECT_FALSE(commands.Enabled(action)) << action;
  }
  EXPECT_EQ(windows.TabCount(), 0);
  EXPECT_EQ(windows.Active(), nullptr);
  EXPECT_FALSE(commands.Enabled(cmd::kMaximizePage));
  for (std::string_view action : kPageActions) EXPECT_FALSE(commands.Enabled(action)) << action;
  EXPECT_EQ(host.url_box.Text(), "");
  EXPECT_EQ(status.PanelText(4), "");
  // Without an active window the call must also leave the pending flag alone, because no
  // navigation will follow to reset it.
  windows.Back();  // nothing to act on
  EXPECT_FALSE(windows.BackForwardPending);
}

TEST_F(PageWindowsTest, TabStripRules) {
  windows.UrlNav("http://a/");
  // Opening the page maximised the frame. It is set back so that the click on tab 0 has a visible
  // effect, while index -1, a click beside the tabs, has none.
  Frame().state = PageFrame::State::kNormal;
  windows.TabMouseDown(-1, PageWindows::MouseButton::kLeft);
  EXPECT_EQ(Frame().state, PageFrame::State::kNormal);
  windows.TabMouseDown(0, PageWindows::MouseButton::kLeft);
  EXPECT_EQ(Frame().state, PageFrame::State::kMaximized);

  windows.ToggleMaximized();
  EXPECT_EQ(Frame().state, PageFrame::State::kNormal);
  windows.ToggleMaximized();
  EXPECT_EQ(Frame().state, PageFrame::State::kMaximized);

  // Bringing a frame to the front raises this counter, so an unchanged value shows that the wheel
  // did not wrap round to the same tab in either direction.
  const int fronts = Frame().fronts;
  windows.TabWheel(true);  // the only tab is the last one
  windows.TabWheel(false);
  EXPECT_EQ(Frame().fronts, fronts);

  // The list row is built from what the view reports as its location and name; "-" and "0" fill
  // the cells for which a tab has no value.
  View().location_url = "http://a/";
  View().location_name = "Title A";
  windows.ListTabs();
  ASSERT_EQ(lists.top.RowCount(), 1u);
  EXPECT_EQ(lists.top.Cell(0, kTopUrl), "http://a/");
  EXPECT_EQ(lists.top.Cell(0, kTopUrl2), "-");
  EXPECT_EQ(lists.top.Cell(0, kTopSize), "0");
  EXPECT_EQ(lists.top.Cell(0, kTopFileName), "Title A");
  EXPECT_EQ(lists.top.Selected(), 0u);

  windows.TabMouseDown(0, PageWindows::MouseButton::kRight);  // closes even the only window
  EXPECT_EQ(windows.TabCount(), 0);
  EXPECT_FALSE(commands.Enabled(cmd::kMaximizePage));
}

TEST_F(PageWindowsTest, N11ClosesEveryWindow) {
  windows.UrlNav("http://a/");
  windows.CloseAllTabs();
  EXPECT_EQ(windows.TabCount(), 0);
  // A fake frame takes itself out of `live` in its destructor, so an empty list proves that the
  // frames were destroyed and not just dropped from the tab strip.
  EXPECT_EQ(frames.live.size(), 0u);
  EXPECT_FALSE(commands.Enabled(cmd::kHarvestLinks));
  windows.UrlNav("http://b/");  // a new window again
  EXPECT_EQ(frames.created, 2);
}

TEST_F(PageWindowsTest, SecureLockAndPrivacyFollowTheActiveWindow) {
  windows.UrlNav("https://a/");
  View().observer()->OnSecureLockChange(platform::SecureLockState::k128Bit);
  EXPECT_EQ(status.PanelWidth(5), 100);
  EXPECT_TRUE(status.Lock().shown);
  EXPECT_EQ(status.Lock().text, "128bit");
  // The lock lies 3 past the right edge of panel 4, which is the start of panel 5, where the 100
  // wide space has just been made.
  EXPECT_EQ(status.Lock().x, 40 + 40 + 0 + 110 + status.PanelWidth(4) + 3);
  int total = 0;
  for (int i = 0; i < StatusBarModel::kPanelCount; ++i) total += status.PanelWidth(i);
  // 800 is the width given to the bar by the fixture. Showing the lock panel must take its room
  // from the other panels and not widen the bar.
  EXPECT_EQ(total, 800);
  View().observer()->OnPrivacyChange(true);
  EXPECT_TRUE(status.Privacy().shown);
  View().observer()->OnSecureLockChange(platform::SecureLockState::kNone);
  EXPECT_EQ(status.PanelWidth(5), 0);
  EXPECT_FALSE(status.Lock().shown);
}

TEST_F(PageWindowsTest, ProgressShowsTheGaugeOnlyForTheActiveWindow) {
  windows.UrlNav("http://a/");
  View().observer()->OnProgressChange(40, 100);
  EXPECT_TRUE(status.GetGauge().visible);
  EXPECT_EQ(status.GetGauge().progress, 40);
  // Progress 0 hides the gauge even though the maximum is still 100.
  View().observer()->OnProgressChange(0, 100);
  EXPECT_FALSE(status.GetGauge().visible);
}

}  // namespace
}  // namespace vorlane
