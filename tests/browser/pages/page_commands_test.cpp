/*
 * Drives the page commands through the command table and checks what comes out on the far side: a
 * recording runner, a recording shell or the navigations of a fake view. The fixture supplies the
 * page windows, the fake clock and the table, and `page_commands` is wired to them and to the
 * settings kept in the test class. Commands that act on the page need both an attached runner and
 * a loaded page, so those tests attach the runner and finish a load before they expect success.
 */
#include "browser/pages/page_commands.h"

#include <gtest/gtest.h>

#include "browser/core/command_ids.h"
#include "page_fixture.h"
#include "platform/fake/recording_shell.h"

namespace vorlane {
namespace {

// Keeps command and window at the same index in two lists, so a test can tell both what ran and
// for which page window.
struct RecordingRunner : PageCommandRunner {
  void Run(PageWindow& window, PageCommand command) override {
    ran.push_back(command);
    windows.push_back(&window);
  }
  std::vector<PageCommand> ran;
  std::vector<PageWindow*> windows;
};

class PageCommandsTest : public ::testing::Test, public testing::PageWindowsFixture {
 protected:
  // `shell` here is the member below, which hides the fixture's member of the same name. The page
  // windows hold the fixture's one, so what they open does not show up in these expectations.
  PageCommandsTest()
      : page_commands({commands, windows, events, host.url_box, shell, settings, home_page}) {}

  void LoadPage() {
    windows.UrlNav("http://a/page.html");
    Complete("http://a/page.html");
  }

  platform::RecordingShell shell;
  PageSettings settings;
  std::string home_page = "http://home/";
  RecordingRunner runner;
  // Declared last because its constructor takes the shell, settings and home page above it, which
  // therefore have to exist first. Tests change `settings` after construction and the commands see
  // the new values.
  PageCommands page_commands;
};

TEST_F(PageCommandsTest, EachCommandReachesTheRunnerByItsEngineNumber) {
  // A number has a meaning just within its group, so the pair of `browser_group` and `number` is
  // what identifies a command.
  struct Case {
    std::string_view action;
    bool browser_group;
    int number;
    PageCommand command;
  };
  const std::vector<Case> cases = {
      {cmd::kSavePage, false, 4, PageCommand::kSave},
      {cmd::kPageSetup, false, 8, PageCommand::kPageSetup},
      {cmd::kPrint, false, 6, PageCommand::kPrint},
      {cmd::kPrintPreview, false, 7, PageCommand::kPrintPreview},
      {cmd::kViewSource, true, 2, PageCommand::kViewSource},
      {cmd::kProperties, false, 10, PageCommand::kProperties},
      {cmd::kCopy, false, 12, PageCommand::kCopy},
      {cmd::kSelectAll, false, 17, PageCommand::kSelectAll},
      {cmd::kFindInPage, true, 1, PageCommand::kFind},
  };
  LoadPage();
  EXPECT_FALSE(commands.Usable(cmd::kSavePage));  // not before the runner is there
  page_commands.AttachRunner(&runner);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    EXPECT_EQ(PageCommandFor(c.browser_group, c.number), c.command);
    // Cleared for each case so that the equality below proves exactly one run. `windows` keeps
    // growing, which is why its last element is checked.
    runner.ran.clear();
    ASSERT_TRUE(commands.Execute(c.action));
    EXPECT_EQ(runner.ran, std::vector<PageCommand>{c.command});
    EXPECT_EQ(runner.windows.back(), &windows.Tab(0));
  }
  EXPECT_EQ(PageCommandFor(false, kClearSelectionCommand), PageCommand::kClearSelection);
  // Numbers of the other group, or of no command, do nothing.
  runner.ran.clear();
  // 4 saves the page when the group flag is false; with the flag true it must not fall back to
  // that meaning.
  page_commands.RunEngineCommand(true, 4);
  page_commands.RunEngineCommand(false, 99);
  EXPECT_TRUE(runner.ran.empty());
}

TEST_F(PageCommandsTest, PageCommandsWaitForALoadedPage) {
  page_commands.AttachRunner(&runner);
  page_commands.RunEngineCommand(false, 4);  // no page window
  EXPECT_TRUE(runner.ran.empty());
  windows.UrlNav("http://a/");
  View().BeginLoad("http://a/");
  EXPECT_FALSE(commands.Execute(cmd::kSavePage));
  View().FinishLoad("t");
  // The end of the download is not enough: the completion poll has to run on the clock before the
  // command becomes usable.
  clock.Advance(100);
  EXPECT_TRUE(commands.Execute(cmd::kSavePage));
}

TEST_F(PageCommandsTest, MailOpensTheDesktopsMailProgramWhenTheSettingNamesNone) {
  struct Case {
    std::string mail;
    bool starts;
    std::vector<std::string> opened;
  };
  const std::vector<Case> cases = {
      {"thunderbird", true, {}},
      {"msimn.exe", false, {"mailto:"}},  // the stored default cannot be started here
      {"", true, {"mailto:"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mail);
    settings.mail_program = c.mail;
    shell.result = c.starts;
    shell.opened_urls.clear();
    shell.started.clear();
    ASSERT_TRUE(commands.Execute(cmd::kMail));
    // A failed start still counts as an attempt. With "msimn.exe" one start is recorded and, since
    // it fails, "mailto:" is opened after it; with an empty setting no start is tried.
    EXPECT_EQ(shell.started.size(), c.mail.empty() ? 0u : 1u);
    EXPECT_EQ(shell.opened_urls, c.opened);
  }
}

TEST_F(PageCommandsTest, TranslationReopensThePageInPlainModeAndHomeOpensTheHomePage) {
  LoadPage();
  // Leaves mode 0 first, so that finding mode 0 checked after the translation shows a real change.
  windows.ModeButtonClick(3);
  settings.english_to_japanese_head = "http://tr/?u=";
  settings.english_to_japanese_tail = "&to=ja";
  ASSERT_TRUE(commands.Execute(cmd::kEnglishToJapanese));
  EXPECT_EQ(windows.Modes().FirstCheckedMode(), 0);
  EXPECT_EQ(View().navigations.back(), "http://tr/?u=http://a/page.html&to=ja");

  // Empty settings ask for the page itself, which reloads nothing.
  Complete("http://a/page.html");
  const std::size_t navigations = View().navigations.size();
  ASSERT_TRUE(commands.Execute(cmd::kJapaneseToEnglish));
  EXPECT_EQ(View().navigations.size(), navigations);

  ASSERT_TRUE(commands.Execute(cmd::kHome));
  EXPECT_EQ(View().navigations.back(), "http://home/");
}

TEST_F(PageCommandsTest, TheDefaultBrowserGetsTheUrlBoxText) {
  LoadPage();
  host.url_box.SetText("http://typed/not-opened");
  ASSERT_TRUE(commands.Execute(cmd::kOpenInDefaultBrowser));
  EXPECT_EQ(shell.opened_urls, std::vector<std::string>{"http://typed/not-opened"});
  // Not when the default browser is this program: it would only get the page back.
  shell.own_default_handler = true;
  // The command still reports success although nothing is opened; the count stays at the one
  // address from before.
  ASSERT_TRUE(commands.Execute(cmd::kOpenInDefaultBrowser));
  EXPECT_EQ(shell.opened_urls.size(), 1u);
}

TEST_F(PageCommandsTest, TheZoomIsAppliedAgainAtEveryStatusTextAndCompletedPage) {
  page_commands.SetZoom(150);  // no window: nothing to zoom
  LoadPage();
  EXPECT_EQ(View().zooms, std::vector<int>{150});
  View().Tell([](platform::WebViewObserver& o) { o.OnStatusTextChange("http://a/x"); });
  EXPECT_EQ(View().zooms.back(), 150);
  page_commands.SetZoom(0);
  EXPECT_EQ(page_commands.Zoom(), PageCommands::kMinZoom);
  page_commands.SetZoom(9999);
  // One entry for the completed page, one for the status text, then the two out-of-range calls: 0
  // is raised to 1 and 9999 lowered to 500. The first `SetZoom` left no entry but its 150 was kept
  // for the page loaded later.
  EXPECT_EQ(View().zooms, (std::vector<int>{150, 150, 1, 500}));
}

}  // namespace
}  // namespace vorlane
