/*
 * Ties the fields of the list settings and filter rules to their names in the ini files. Each
 * table is built on the first call and shared by later ones, so callers get a reference that stays
 * valid for the run.
 */
#include "browser/lists/list_settings.h"

#include <string>
#include <string_view>

namespace vorlane {

const common::IniKeyTable<ListSettings>& ListSetupKeys() {
  static const common::IniKeyTable<ListSettings> keys =
      common::IniKeyTable<ListSettings>()
          .Integer("Sldshow", &ListSettings::slide_show_seconds)
          .Integer("Listfont", &ListSettings::list_font_size)
          .HistoryList("Listpass", &ListSettings::list_file_entries);
  return keys;
}

const common::IniKeyTable<FilterRules>& FilterKeys() {
  static const common::IniKeyTable<FilterRules> keys = [] {
    // The six avoid keys are described once, without a prefix, and then included for each list.
    common::IniKeyTable<AvoidRules> avoid;
    avoid.CommaText("_ig_url", &AvoidRules::avoid_urls)
        .CommaText("_ig_word", &AvoidRules::avoid_words)
        .CommaText("_ig_ex", &AvoidRules::avoid_types)
        .Bool("_ig_url_bo", &AvoidRules::avoid_urls_on)
        .Bool("_ig_word_bo", &AvoidRules::avoid_words_on)
        .Bool("_ig_ex_bo", &AvoidRules::avoid_types_on);
    constexpr const char* kPrefix[] = {"L1", "L2", "L3"};  // in the order of FilteredList
    common::IniKeyTable<FilterRules> all;
    // The index picks both the prefix and the rules, so the two orders must agree: i = 0 joins
    // "L1" and "_ig_url" into "L1_ig_url", stored in lists[0], the Btm list.
    for (int i = 0; i < 3; ++i) {
      all.Include(
          avoid, [i](FilterRules& rules) -> AvoidRules& { return rules.lists[i]; }, kPrefix[i]);
    }
    all.Bool("L3_nes_url_bo", &FilterRules::required_urls_on)
        .CommaText("L3_nes_url", &FilterRules::required_urls);
    // Written key by key across the three lists: L1_ig_url, L2_ig_url, L3_ig_url, L1_ig_word, …
    std::vector<std::string> names;
    // Gives 6 keys x 3 prefixes = 18 names, and the two required-part names make 20. Since the
    // names come from the avoid table, a key added there joins this order by itself.
    for (const auto& key : avoid.Keys()) {
      for (const char* prefix : kPrefix) names.push_back(prefix + key.name);
    }
    names.push_back("L3_nes_url_bo");
    names.push_back("L3_nes_url");
    return all.Ordered({names.begin(), names.end()});
  }();
  return keys;
}

}  // namespace vorlane
