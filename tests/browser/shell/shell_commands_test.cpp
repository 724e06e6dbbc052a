/*
 * Drives one CommandTable, wired by AttachShellCommands to fakes and two box models, through the
 * commands for browsing history, help and the URL and keyword boxes. Effects are read back from
 * the collaborators: the engine's counter, the history entries, the navigator's addresses and the
 * boxes' contents. The steps share this state and run in order, so the refused deletion has to
 * come before the confirmed one.
 */
#include "browser/shell/shell_commands.h"

#include <gtest/gtest.h>

#include "browser/core/command_ids.h"
#include "browser/core/vorlane_commands.h"
#include "common/sj.h"
#include "platform/fake/fake_history_store.h"
#include "platform/fake/scripted_dialogs.h"

namespace vorlane {
namespace {

// Only the clearing of visited links is counted; the other overrides do nothing, and the system
// proxy always reads as in use.
struct FakeEngine : WebEngineControls {
  void ClearCache() override {}
  void ClearCookies() override {}
  void ClearVisitedLinks() override { ++visited_cleared; }
  bool UsesSystemProxy() const override { return true; }
  void SetUseSystemProxy(bool) override {}
  int visited_cleared = 0;
};

struct Navigator : PageNavigator {
  void UrlNav(const std::string& url) override { urls.push_back(url); }
  std::vector<std::string> urls;
};

TEST(ShellCommandsTest, HistoryDeletionAsksFirstHelpOpensTheLocalPageAndBoxesEmpty) {
  CommandTable commands(VorlaneCommands());
  platform::ScriptedDialogs dialogs;
  FakeEngine engine;
  platform::FakeHistoryStore history;
  // One visit on record lets the refused deletion be told from the confirmed one: 1 entry stays
  // after No, none after Yes.
  history.RecordVisit("http://127.0.0.1/", "", 1);
  Navigator navigator;
  HistoryBoxModel url_box;
  HistoryBoxModel keyword_box;
  AttachShellCommands(commands, {.dialogs = dialogs,
                                 .engine = engine,
                                 .history = history,
                                 .navigator = navigator,
                                 .url_box = url_box,
                                 .keyword_box = keyword_box,
                                 .help_url = "file:///home/help.html"});
  dialogs.answers = {platform::DialogAnswer::kNo, platform::DialogAnswer::kYes};
  // Execute returns true even though the answer is No: the command ran, and only the deletion was
  // skipped.
  EXPECT_TRUE(commands.Execute(cmd::kClearBrowsingHistory));
  EXPECT_EQ(engine.visited_cleared, 0);
  EXPECT_EQ(history.Entries().size(), 1u);
  EXPECT_TRUE(commands.Execute(cmd::kClearBrowsingHistory));
  EXPECT_EQ(engine.visited_cleared, 1);
  EXPECT_TRUE(history.Entries().empty());
  ASSERT_EQ(dialogs.asked.size(), 2u);
  EXPECT_EQ(dialogs.asked[0].text, common::Sj("消去しますか"));
  EXPECT_EQ(dialogs.asked[0].kind, platform::MessageKind::kInformation);
  EXPECT_EQ(dialogs.asked[0].buttons, platform::DialogButtons::kYesNo);

  EXPECT_TRUE(commands.Execute(cmd::kHelp));
  EXPECT_EQ(navigator.urls, std::vector<std::string>{"file:///home/help.html"});

  // Both boxes get the same contents, so clearing the URL box must leave the keyword box with its
  // 2 entries.
  for (HistoryBoxModel* box : {&url_box, &keyword_box}) {
    box->SetEntries({"a", "b"});
    box->SetText("typed");
  }
  EXPECT_TRUE(commands.Execute(cmd::kClearUrlHistory));
  EXPECT_TRUE(url_box.Entries().empty());
  EXPECT_EQ(url_box.Text(), "");
  EXPECT_EQ(keyword_box.Entries().size(), 2u);
  EXPECT_TRUE(commands.Execute(cmd::kClearKeywordHistory));
  EXPECT_TRUE(keyword_box.Entries().empty());
  EXPECT_EQ(keyword_box.Text(), "");

  // The settings dialog does not exist yet: its command is not usable and does nothing.
  EXPECT_FALSE(commands.Usable(cmd::kSettings));
  EXPECT_FALSE(commands.Execute(cmd::kSettings));
}

}  // namespace
}  // namespace vorlane
