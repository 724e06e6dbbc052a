#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace vorlane {

// The three URL lists by their filter prefix: L1 the Btm list, L2 the Mid list, L3 the Top.
enum class FilteredList { kBtm = 0, kMid = 1, kTop = 2 };

// The avoid rules of one list. Entries are CP932.
struct AvoidRules {
  std::vector<std::string> avoid_urls;   // avoided URL parts
  std::vector<std::string> avoid_words;  // avoided title words
  std::vector<std::string> avoid_types;  // avoided link types
  bool avoid_urls_on = false;
  bool avoid_words_on = false;
  bool avoid_types_on = false;
  bool operator==(const AvoidRules&) const = default;
};

// Every list's rules plus the Top list's required rule, as stored in "Vn_set2.ini".
struct FilterRules {
  std::array<AvoidRules, 3> lists;  // indexed by FilteredList
  std::vector<std::string> required_urls;
  bool required_urls_on = false;
  AvoidRules& Of(FilteredList list) { return lists[static_cast<int>(list)]; }
  const AvoidRules& Of(FilteredList list) const { return lists[static_cast<int>(list)]; }
  bool operator==(const FilterRules&) const = default;
};

// The filter that the fillers of the three lists call before a row goes in. "Contains" ignores
// letter case (CP932-aware); link types are `UrlExt` compared exactly; an empty entry matches
// nothing. UI thread only; a worker thread takes a copy before it starts.
class ListFilter {
 public:
  explicit ListFilter(FilterRules rules = {}) : rules_(std::move(rules)) {}

  const FilterRules& Rules() const { return rules_; }
  // The settings dialog replaces the rules as a whole.
  void Replace(FilterRules rules) { rules_ = std::move(rules); }

  // The single tests, whatever their switches say.
  bool AvoidedUrl(FilteredList list, std::string_view address) const;
  bool AvoidedWord(FilteredList list, std::string_view title) const;
  bool AvoidedExtension(FilteredList list, std::string_view address) const;
  // True when the address holds at least one required part.
  bool HasRequiredPart(std::string_view address) const;

  // True when a candidate row (address, title) may go into the list: no rule in force drops it.
  bool Admits(FilteredList list, std::string_view address, std::string_view title) const;

 private:
  FilterRules rules_;
};

}  // namespace vorlane
