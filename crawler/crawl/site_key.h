#pragma once

#include <string>
#include <string_view>

namespace zarn {

// The duplicate key of a page URL: lower-cased, everything up to and including its first "."
// dropped, cut to 300 bytes, then "/", "com", "net", "org", "jp", "co", "~", ".", "=", ":",
// "%", "&", "%", "htm", "cgi", "php", "jsp", "www", "?", "-" and "_" removed in that order
// wherever they occur. A URL without "." keeps all of it. Pure; any thread.
std::string SiteKey(std::string_view url);

// Which of the three site-key lists a key belongs in, by its length in bytes.
enum class SiteKeyLength {
  kShort,  // under 40 bytes: SiteKeysShort
  kMid,    // 40 to 79: SiteKeysMid
  kLong,   // 80 and more: SiteKeysLong
};
SiteKeyLength SiteKeyLengthOf(std::string_view key);

}  // namespace zarn
