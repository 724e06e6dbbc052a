/*
 * Maps keys to command names and runs them through the command table. The window-wide table is
 * asked first; the page table is asked when the first has no entry and the key goes to the active
 * page. The result names the command that ran, or is empty.
 */
#include "browser/shell/key_routing.h"

#include "browser/core/command_ids.h"

namespace vorlane {

std::string_view HookCommand(KeyPress press) {
  switch (press.key) {
    case RoutedKey::kF2:
      return press.ctrl ? cmd::kQuickSave : cmd::kHarvestLinks;
    case RoutedKey::kF11:
      return press.ctrl ? cmd::kFolderDown : cmd::kFolderUp;
    case RoutedKey::kF12:
      return press.ctrl ? cmd::kPreviousHeading : cmd::kNextHeading;
    default:
      return {};
  }
}

std::string_view PageKeyCommand(KeyPress press) {
  switch (press.key) {
    case RoutedKey::kL:
      // L without Ctrl gives no command, so typing the letter in a page triggers nothing.
      return press.ctrl ? cmd::kToggleLists : std::string_view();
    case RoutedKey::kF3:
      return press.ctrl ? cmd::kTopFromMid : cmd::kTopFromBtm;
    case RoutedKey::kF4:
      return press.ctrl ? cmd::kMidAllAddToTop : cmd::kBtmAllAddToTop;
    case RoutedKey::kF6:
      return press.ctrl ? std::string_view() : cmd::kClearTopList;
    case RoutedKey::kF7:
      return press.ctrl ? std::string_view() : cmd::kTopToWebPage;
    case RoutedKey::kF8:
      return press.ctrl ? std::string_view() : cmd::kTopToCrawler;
    default:
      return {};
  }
}

std::string_view KeyRouting::Run(std::string_view command) {
  // An empty or unregistered name stops here, before Execute. The returned view is the caller's
  // own, so it lives as long as the text behind it.
  if (command.empty() || !commands_.Find(command)) return {};
  return commands_.Execute(command) ? command : std::string_view();
}

std::string_view KeyRouting::AppMessageHook(KeyPress press, bool in_active_page) {
  // A key found in this table ends the search even if its command does not run.
  if (const std::string_view command = HookCommand(press); !command.empty()) return Run(command);
  return in_active_page ? PageKeyForward(press) : std::string_view();
}

std::string_view KeyRouting::PageKeyForward(KeyPress press) {
  const std::string_view command = PageKeyCommand(press);
  // An action's own shortcut is window-wide and reaches it inside a page already; running it
  // here as well would run it twice. Popup-menu items answer only in their list, so they are
  // run here.
  if (const Command* c = commands_.Find(command);
      c && c->kind == CommandKind::kAction && !commands_.EffectiveShortcut(command).empty()) {
    return {};
  }
  return Run(command);
}

}  // namespace vorlane
