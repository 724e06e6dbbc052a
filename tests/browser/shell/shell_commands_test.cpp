#include "browser/shell/shell_commands.h"

#include <gtest/gtest.h>

#include "browser/core/command_ids.h"
#include "browser/core/vorlane_commands.h"
#include "common/sj.h"
#include "platform/fake/scripted_dialogs.h"

namespace vorlane {
namespace {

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

TEST(ShellCommandsTest, HistoryDeletionAsksFirstAndHelpOpensTheLocalPage) {
  CommandTable commands(VorlaneCommands());
  platform::ScriptedDialogs dialogs;
  FakeEngine engine;
  Navigator navigator;
  int about = 0;
  AttachShellCommands(commands, {.dialogs = dialogs,
                                 .engine = engine,
                                 .navigator = navigator,
                                 .help_url = "file:///home/help.html",
                                 .show_about = [&] { ++about; }});
  dialogs.answers = {platform::DialogAnswer::kNo, platform::DialogAnswer::kYes};
  EXPECT_TRUE(commands.Execute(cmd::kClearBrowsingHistory));
  EXPECT_EQ(engine.visited_cleared, 0);
  EXPECT_TRUE(commands.Execute(cmd::kClearBrowsingHistory));
  EXPECT_EQ(engine.visited_cleared, 1);
  ASSERT_EQ(dialogs.asked.size(), 2u);
  EXPECT_EQ(dialogs.asked[0].text, common::Sj("消去しますか"));
  EXPECT_EQ(dialogs.asked[0].kind, platform::MessageKind::kInformation);
  EXPECT_EQ(dialogs.asked[0].buttons, platform::DialogButtons::kYesNo);

  EXPECT_TRUE(commands.Execute(cmd::kHelp));
  EXPECT_EQ(navigator.urls, std::vector<std::string>{"file:///home/help.html"});
  EXPECT_TRUE(commands.Execute(cmd::kAbout));
  EXPECT_EQ(about, 1);
  EXPECT_TRUE(commands.Execute(cmd::kSettings));  // no settings dialog yet: nothing happens
}

}  // namespace
}  // namespace vorlane
