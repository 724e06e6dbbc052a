/*
 * Decides whether a row may enter one of the three lists. Admits runs the tests whose switches are
 * on and refuses the row at the first one that drops it; the single tests ignore the switches.
 */
#include "browser/lists/list_filter.h"

#include <algorithm>

#include "common/cp932_text.h"
#include "common/url.h"

namespace vorlane {
namespace {

// Empty entries are skipped because an empty text is contained in every string.
bool ContainsAny(std::string_view text, const std::vector<std::string>& entries) {
  return std::any_of(entries.begin(), entries.end(), [&](const std::string& entry) {
    return !entry.empty() && common::ContainsNoCase(text, entry);
  });
}

}  // namespace

bool ListFilter::AvoidedUrl(FilteredList list, std::string_view address) const {
  return ContainsAny(address, rules_.Of(list).ig_url);
}

bool ListFilter::AvoidedWord(FilteredList list, std::string_view title) const {
  return ContainsAny(title, rules_.Of(list).ig_word);
}

// The whole type must equal the entry: "htm" does not match "html".
bool ListFilter::AvoidedExtension(FilteredList list, std::string_view address) const {
  const std::string type = common::UrlExt(address);
  const std::vector<std::string>& entries = rules_.Of(list).ig_ex;
  return std::any_of(entries.begin(), entries.end(),
                     [&](const std::string& entry) { return !entry.empty() && entry == type; });
}

bool ListFilter::HasRequiredPart(std::string_view address) const {
  return ContainsAny(address, rules_.nes_url);
}

bool ListFilter::Admits(FilteredList list, std::string_view address, std::string_view title) const {
  const AvoidRules& rules = rules_.Of(list);
  // Only the Top list has this test. With the switch on and no non-empty entry in nes_url, it
  // refuses every address.
  if (list == FilteredList::kTop && rules_.nes_url_bo && !HasRequiredPart(address)) return false;
  if (rules.ig_ex_bo && AvoidedExtension(list, address)) return false;
  if (rules.ig_url_bo && AvoidedUrl(list, address)) return false;
  if (rules.ig_word_bo && AvoidedWord(list, title)) return false;
  return true;
}

}  // namespace vorlane
