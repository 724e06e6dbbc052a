/*
 * Finds image addresses by a plain text search: each pass takes the stretch from a "src" to the
 * next ">", cuts the value out of it, makes it absolute and tests its type before handing it on.
 * The scan moves forward past each ">" and ends when either mark is missing or the callback
 * returns false.
 */
#include "browser/prefetch/image_scan.h"

#include <algorithm>
#include <unordered_set>

#include "common/cp932_text.h"
#include "common/url.h"

namespace vorlane {

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         common::SameTextNoCase(text.substr(0, prefix.size()), prefix);
}

bool IsAbsolute(std::string_view address) {
  return StartsWithNoCase(address, "http://") || StartsWithNoCase(address, "https://") ||
         StartsWithNoCase(address, "ftp://");
}

bool IsImageType(const std::string& type) {
  return type == "gif" || type == "jpg" || type == "png" || type == "jepg";
}

// The value of one "src ... >" stretch.
std::string Candidate(std::string_view stretch) {
  // For src="a b.gif" alt="x" the value starts after the first "=", loses its opening quote and
  // ends at the next one: a b.gif, with the blank kept.
  const std::size_t equals = stretch.find('=');
  std::string_view value = equals == std::string_view::npos ? stretch : stretch.substr(equals + 1);
  if (!value.empty() && value.front() == '"') value.remove_prefix(1);
  const std::size_t quote = value.find('"');
  if (quote != std::string_view::npos) return std::string(value.substr(0, quote));
  std::string joined(value);
  joined.erase(std::remove(joined.begin(), joined.end(), ' '), joined.end());
  return joined;
}

}  // namespace

bool WantsImageScan(std::string_view body) {
  return body.size() >= kImageScanMinBytes && body.size() <= kImageScanMaxBytes &&
         body.find('<') != std::string_view::npos;
}

void ScanImageAddresses(std::string_view body, std::string_view page_url,
                        const std::function<bool(const std::string& address)>& each) {
  // Gives every "src" one letter case, so that the search below can look for a single form.
  std::string text = common::ReplaceAllNoCase(body, "src", "src");
  std::replace(text.begin(), text.end(), '\'', '"');
  std::unordered_set<std::string> seen;
  std::size_t at = 0;
  while (true) {
    const std::size_t src = common::FindSjis(text, "src", at);
    if (src == std::string::npos) return;
    // Shift_JIS trail bytes start at 0x40, so a ">" (0x3E) is never half of a character and a
    // plain find is enough.
    const std::size_t close = text.find('>', src);
    if (close == std::string::npos) return;
    const std::string candidate = Candidate(std::string_view(text).substr(src, close - src));
    at = close + 1;
    if (candidate.empty() || common::ContainsNoCase(candidate, "mailto")) continue;
    std::string address = IsAbsolute(candidate) ? candidate : common::UrlJoin(page_url, candidate);
    if (!IsImageType(common::PageExt(address))) continue;
    // The rewrite comes before the duplicate test, so a%3Fb and a?b count as one address.
    address = common::ReplaceAllNoCase(address, "%3F", "?");
    if (!seen.insert(address).second) continue;
    if (!each(address)) return;
  }
}

}  // namespace vorlane
