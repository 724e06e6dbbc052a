#include "crawler/crawl/site_key.h"

#include "common/cp932_text.h"

namespace zarn {
namespace {

constexpr std::size_t kKeyBytes = 300;

// Removed in this order; each removal scans the text once, left to right, so a piece that a
// removal joins together is not removed again by the same step. "%" stands twice on purpose.
constexpr const char* kRemoved[] = {"/",   "com", "net", "org", "jp", "co", "~",
                                    ".",   "=",   ":",   "%",   "&",  "%",  "htm",
                                    "cgi", "php", "jsp", "www", "?",  "-",  "_"};

}  // namespace

std::string SiteKey(std::string_view url) {
  std::string key = common::LowerCase(url);
  const std::size_t dot = key.find('.');
  if (dot != std::string::npos) key.erase(0, dot + 1);
  if (key.size() > kKeyBytes) key.resize(kKeyBytes);
  for (const char* piece : kRemoved) key = common::ReplaceAllNoCase(key, piece, "");
  return key;
}

SiteKeyLength SiteKeyLengthOf(std::string_view key) {
  if (key.size() < 40) return SiteKeyLength::kShort;
  if (key.size() >= 80) return SiteKeyLength::kLong;
  return SiteKeyLength::kMid;
}

}  // namespace zarn
