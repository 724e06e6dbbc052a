/*
 * Checks which command a key press runs, given the press's flag and whether the focus is inside a
 * page. Each table case builds a fresh command table whose handlers record their names, then sends
 * one press through KeyRouting::AppMessageHook and compares both the returned name and the record.
 * The same press is then repeated with the command disabled, and again with a table that has no
 * handlers.
 */
#include "browser/shell/key_routing.h"

#include <gtest/gtest.h>

#include "browser/core/command_ids.h"
#include "browser/core/vorlane_commands.h"

namespace vorlane {
namespace {

TEST(KeyRoutingTest, TheHookAndThePageRunTheirCommandsWhenEnabled) {
  struct Case {
    KeyPress press;
    bool in_page;
    std::string_view ran;  // empty: nothing runs
  };
  // The flag selects a key's second command: F2 alone harvests links and with the flag
  // quick-saves. A key without a second command, such as F6, runs nothing when the flag is set.
  const Case cases[] = {
      {{RoutedKey::kF2, false}, false, cmd::kHarvestLinks},
      {{RoutedKey::kF2, true}, false, cmd::kQuickSave},
      {{RoutedKey::kF11, false}, false, cmd::kFolderUp},
      {{RoutedKey::kF11, true}, false, cmd::kFolderDown},
      {{RoutedKey::kF12, false}, false, cmd::kNextHeading},
      {{RoutedKey::kF12, true}, false, cmd::kPreviousHeading},
      {{RoutedKey::kF2, false}, true, cmd::kHarvestLinks},  // wherever the focus is
      // The list-menu keys act inside a page only.
      {{RoutedKey::kF3, false}, false, {}},
      {{RoutedKey::kF3, false}, true, cmd::kTopFromBtm},
      {{RoutedKey::kF3, true}, true, cmd::kTopFromMid},
      {{RoutedKey::kF4, false}, true, cmd::kBtmAllAddToTop},
      {{RoutedKey::kF4, true}, true, cmd::kMidAllAddToTop},
      {{RoutedKey::kF6, false}, true, cmd::kClearTopList},
      {{RoutedKey::kF7, false}, true, cmd::kTopToWebPage},
      {{RoutedKey::kF8, false}, true, cmd::kTopToCrawler},
      {{RoutedKey::kF6, true}, true, {}},
      {{RoutedKey::kEnter, false}, true, {}},  // the page takes it as typed input
      {{RoutedKey::kOther, false}, true, {}},
  };
  for (const Case& c : cases) {
    CommandTable commands(VorlaneCommands());
    std::vector<std::string> ran;
    for (const Command& command : commands.All()) {
      commands.SetHandler(command.name, [&ran, name = command.name] { ran.push_back(name); });
      // Enabling the whole table makes a wrong route show up as another command's name in `ran`
      // instead of as silence.
      commands.SetEnabled(command.name, true);
    }
    KeyRouting keys(commands);
    EXPECT_EQ(keys.AppMessageHook(c.press, c.in_page), c.ran);
    // Comparing the whole record proves that the handler ran exactly once and that no other
    // command ran with it.
    EXPECT_EQ(ran, c.ran.empty() ? std::vector<std::string>{}
                                 : std::vector<std::string>{std::string(c.ran)});
    // These cases have no command name to disable, so the checks below do not apply to them.
    if (c.ran.empty()) continue;
    // Disabled, or not carried out by anything yet, the key does nothing.
    commands.SetEnabled(c.ran, false);
    EXPECT_EQ(keys.AppMessageHook(c.press, c.in_page), "");
    CommandTable bare(VorlaneCommands());
    bare.SetEnabled(c.ran, true);
    // Being enabled is not enough: with no handler set, the hook must report that nothing ran.
    EXPECT_EQ(KeyRouting(bare).AppMessageHook(c.press, c.in_page), "");
  }
}

TEST(KeyRoutingTest, CtrlLInsidePageIsLeftToTheActionsOwnShortcut) {
  CommandTable commands(VorlaneCommands());
  int toggled = 0;
  commands.SetHandler(cmd::kToggleLists, [&] { ++toggled; });
  KeyRouting keys(commands);
  // An empty result tells the caller that the hook did not use the press. A toggle run both here
  // and by its own shortcut would switch twice and change nothing.
  EXPECT_EQ(keys.AppMessageHook({RoutedKey::kL, true}, true), "");
  EXPECT_EQ(toggled, 0);
}

}  // namespace
}  // namespace vorlane
