/*
 * Tests a text against pattern or word lists, stopping at the first entry that settles the answer.
 * The pattern tests go through `Matches`, which picks regular expression or substring by one flag
 * for the whole list; the word tests search for substrings directly.
 */
#include "browser/sites/site_rules.h"

#include <algorithm>

#include "common/cp932_text.h"

namespace vorlane {

bool Matches(const platform::Regex& regex, bool regexp, std::string_view entry,
             std::string_view text) {
  return regexp ? platform::RegexTest(regex, entry, text) : common::ContainsNoCase(text, entry);
}

bool MatchesAny(const platform::Regex& regex, bool regexp, const std::vector<std::string>& entries,
                std::string_view text) {
  // An empty list gives false here but true in `MatchesAll`, so a rule without entries never
  // matches in this test and always passes in the other.
  return std::any_of(entries.begin(), entries.end(),
                     [&](const std::string& e) { return Matches(regex, regexp, e, text); });
}

bool MatchesAll(const platform::Regex& regex, bool regexp, const std::vector<std::string>& entries,
                std::string_view text) {
  return std::all_of(entries.begin(), entries.end(),
                     [&](const std::string& e) { return Matches(regex, regexp, e, text); });
}

bool ContainsAny(const std::vector<std::string>& entries, std::string_view text) {
  return std::any_of(entries.begin(), entries.end(),
                     [&](const std::string& e) { return common::ContainsNoCase(text, e); });
}

bool ContainsAll(const std::vector<std::string>& entries, std::string_view text) {
  return std::all_of(entries.begin(), entries.end(),
                     [&](const std::string& e) { return common::ContainsNoCase(text, e); });
}

}  // namespace vorlane
