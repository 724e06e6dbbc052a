#pragma once

#include <string>
#include <vector>

#include "browser/lists/list_filter.h"
#include "common/ini_keys.h"

namespace vorlane {

// What the three lists keep in "Vn_set1.ini", section Setup. Texts are CP932.
struct ListSettings {
  int slide_show_seconds = 5;                  // slide-show interval in seconds
  int list_font_size = 9;                      // font size of the Top, Mid and Btm lists
  std::vector<std::string> list_file_entries;  // entries of the list-file box
  bool operator==(const ListSettings&) const = default;
};
const common::IniKeyTable<ListSettings>& ListSetupKeys();

// The list filters ("Vn_set2.ini", section Setup): for each list, its prefix (L1 the Btm list,
// L2 the Mid, L3 the Top) and the avoid keys; then the Top list's required parts.
const common::IniKeyTable<FilterRules>& FilterKeys();

}  // namespace vorlane
