#pragma once

#include <string_view>

#include "browser/core/command_table.h"

namespace vorlane {

// The keys the main window routes itself, whatever widget has the keyboard focus.
enum class RoutedKey { kEnter, kL, kF2, kF3, kF4, kF6, kF7, kF8, kF11, kF12, kOther };

struct KeyPress {
  RoutedKey key = RoutedKey::kOther;
  bool ctrl = false;
};

// `AppMessageHook`'s own table: the command F2, F11 or F12 (with or without Ctrl) runs
// wherever the focus is; empty for any other key.
std::string_view HookCommand(KeyPress press);
// `PageKeyForward`'s table: the list-menu command a key typed inside a page runs; empty for
// other keys (Enter among them: the page takes it as typed input).
std::string_view PageKeyCommand(KeyPress press);

// Runs the commands of the two tables through the command table, each only while it is
// enabled and carried out by its subsystem (a command without a handler does nothing). The
// key itself is never consumed: the caller lets normal processing follow. UI thread only;
// borrows the table.
class KeyRouting {
 public:
  explicit KeyRouting(CommandTable& commands) : commands_(commands) {}

  // `AppMessageHook`: `in_active_page` tells whether the key is addressed to the active page
  // window's view. Returns the command that ran, empty when none did.
  std::string_view AppMessageHook(KeyPress press, bool in_active_page);
  // `PageKeyForward`.
  std::string_view PageKeyForward(KeyPress press);

 private:
  std::string_view Run(std::string_view command);
  CommandTable& commands_;
};

}  // namespace vorlane
