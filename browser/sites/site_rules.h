#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/regex.h"

namespace vorlane {

// What "matches" means for an address pattern of a site's rules: for a list of regular
// expressions, `RegexTest` with the entry as the pattern (a pattern that does not compile
// matches nothing); for a plain list, the text contains the entry, letter case ignored.
bool Matches(const platform::Regex& regex, bool regexp, std::string_view entry,
             std::string_view text);
// True when some entry of `entries` matches `text`.
bool MatchesAny(const platform::Regex& regex, bool regexp, const std::vector<std::string>& entries,
                std::string_view text);
// True when every entry of `entries` matches `text` (also when there are none).
bool MatchesAll(const platform::Regex& regex, bool regexp, const std::vector<std::string>& entries,
                std::string_view text);

// The word tests of the rules: `text` contains an entry, or every entry, letter case ignored.
bool ContainsAny(const std::vector<std::string>& entries, std::string_view text);
bool ContainsAll(const std::vector<std::string>& entries, std::string_view text);

}  // namespace vorlane
