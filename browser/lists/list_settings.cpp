/*
 * Builds two tables that tie ini key names to struct members, one for the list settings and one
 * for the filter rules. Each is a function-local static, built on the first call and then shared
 * by reference. The filter table takes one set of avoid keys and includes it once per list under
 * that list's prefix.
 */
#include "browser/lists/list_settings.h"

#include <string>
#include <string_view>

namespace vorlane {

const common::IniKeyTable<ListSettings>& ListSetupKeys() {
  static const common::IniKeyTable<ListSettings> keys =
      common::IniKeyTable<ListSettings>()
          .Integer("Sldshow", &ListSettings::Sldshow)
          .Integer("Listfont", &ListSettings::Listfont)
          .HistoryList("Listpass", &ListSettings::Listpass);
  return keys;
}

const common::IniKeyTable<FilterRules>& FilterKeys() {
  static const common::IniKeyTable<FilterRules> keys = [] {
    common::IniKeyTable<AvoidRules> avoid;
    avoid.CommaText("_ig_url", &AvoidRules::ig_url)
        .CommaText("_ig_word", &AvoidRules::ig_word)
        .CommaText("_ig_ex", &AvoidRules::ig_ex)
        .Bool("_ig_url_bo", &AvoidRules::ig_url_bo)
        .Bool("_ig_word_bo", &AvoidRules::ig_word_bo)
        .Bool("_ig_ex_bo", &AvoidRules::ig_ex_bo);
    constexpr const char* kPrefix[] = {"L1", "L2", "L3"};  // in the order of FilteredList
    common::IniKeyTable<FilterRules> all;
    for (int i = 0; i < 3; ++i) {
      // The accessor is used after the loop has ended, so i is captured by value; i = 1 pairs
      // lists[1] with L2.
      all.Include(
          avoid, [i](FilterRules& rules) -> AvoidRules& { return rules.lists[i]; }, kPrefix[i]);
    }
    all.Bool("L3_nes_url_bo", &FilterRules::nes_url_bo)
        .CommaText("L3_nes_url", &FilterRules::nes_url);
    // Written key by key across the three lists: L1_ig_url, L2_ig_url, L3_ig_url, L1_ig_word, …
    std::vector<std::string> names;
    for (const auto& key : avoid.Keys()) {
      for (const char* prefix : kPrefix) names.push_back(prefix + key.name);
    }
    // These two keys belong to the third list alone, so the loop over the shared keys does not
    // produce them.
    names.push_back("L3_nes_url_bo");
    names.push_back("L3_nes_url");
    return all.Ordered({names.begin(), names.end()});
  }();
  return keys;
}

}  // namespace vorlane
