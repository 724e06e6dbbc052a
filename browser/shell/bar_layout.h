#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "browser/core/command_table.h"

namespace vorlane {

// One entry of a menu or of the tool bar: a command with the caption it shows there (with its
// accelerator), or a separator. Texts are CP932.
struct BarItem {
  std::string command;  // empty: a separator
  std::string caption;  // empty: the command's own caption
  bool IsSeparator() const { return command.empty(); }
  bool operator==(const BarItem&) const = default;
};

struct MenuDef {
  std::string caption;
  std::vector<BarItem> items;
  bool operator==(const MenuDef&) const = default;
};

// What the menu bar and the tool bar carry, in order. Value type; the user rearranges it with
// the customisation dialog and it is stored in "Vn_barset.dat".
struct BarLayout {
  std::vector<MenuDef> menus;
  std::vector<BarItem> toolbar;
  bool operator==(const BarLayout&) const = default;
};

// The built-in layout of the menu bar and the tool bar. The functions below are pure and may
// be called from any thread.
BarLayout DefaultBarLayout();

// A popup menu of a list: its item commands in order, "-" for a separator.
struct PopupMenuDef {
  std::string name;  // "PopupMenu3" (Top), "PopupMenu2" (Mid), "PopupMenu1" (Btm)
  std::vector<std::string> items;
};
std::vector<PopupMenuDef> PopupMenus();

// The text form of "Vn_barset.dat": a version line, then "menu", "item" and "sep" lines and a
// "toolbar" line, fields separated by tabs, CR LF line ends.
std::string WriteBarLayout(const BarLayout& layout);
// nullopt when the text is not a layout of this version or names a command that is not an
// action of `commands`, so that a damaged or foreign file never reaches the bars.
std::optional<BarLayout> ReadBarLayout(std::string_view text, const CommandTable& commands);

}  // namespace vorlane
