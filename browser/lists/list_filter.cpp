/*
 * Decides whether a row may enter one of the three lists. Admits combines the single tests and
 * applies those whose switch is on; the tests themselves ignore the switches, so they can also be
 * asked alone.
 */
#include "browser/lists/list_filter.h"

#include <algorithm>

#include "common/cp932_text.h"
#include "common/url.h"

namespace vorlane {
namespace {

// Empty entries are skipped because every text contains the empty string: a single blank entry
// would otherwise match every row.
bool ContainsAny(std::string_view text, const std::vector<std::string>& entries) {
  return std::any_of(entries.begin(), entries.end(), [&](const std::string& entry) {
    return !entry.empty() && common::ContainsNoCase(text, entry);
  });
}

}  // namespace

bool ListFilter::AvoidedUrl(FilteredList list, std::string_view address) const {
  return ContainsAny(address, rules_.Of(list).avoid_urls);
}

bool ListFilter::AvoidedWord(FilteredList list, std::string_view title) const {
  return ContainsAny(title, rules_.Of(list).avoid_words);
}

// Compares the whole type, so an entry that is just part of it does not match. An address for
// which UrlExt gives an empty string matches nothing, as empty entries are skipped.
bool ListFilter::AvoidedExtension(FilteredList list, std::string_view address) const {
  const std::string type = common::UrlExt(address);
  const std::vector<std::string>& entries = rules_.Of(list).avoid_types;
  return std::any_of(entries.begin(), entries.end(),
                     [&](const std::string& entry) { return !entry.empty() && entry == type; });
}

bool ListFilter::HasRequiredPart(std::string_view address) const {
  return ContainsAny(address, rules_.required_urls);
}

// The required rule applies to the Top list alone. With its switch on and no non-empty entry,
// HasRequiredPart is false for every address and the Top list admits nothing.
bool ListFilter::Admits(FilteredList list, std::string_view address, std::string_view title) const {
  const AvoidRules& rules = rules_.Of(list);
  if (list == FilteredList::kTop && rules_.required_urls_on && !HasRequiredPart(address))
    return false;
  if (rules.avoid_types_on && AvoidedExtension(list, address)) return false;
  if (rules.avoid_urls_on && AvoidedUrl(list, address)) return false;
  if (rules.avoid_words_on && AvoidedWord(list, title)) return false;
  return true;
}

}  // namespace vorlane
