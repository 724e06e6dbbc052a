/*
 * Splits a candidate entry into its URL and explanation, then cuts the URL into parts by searching
 * for separators from the scheme onwards. Missing parts keep their empty or zero defaults, and
 * nothing is reported as an error.
 */
#include "crawler/download/download_candidate.h"

#include <charconv>

#include "common/cp932_text.h"

namespace zarn {
namespace {

// The view passed in points into out.url, so that string must not be changed here.
void ParseUrl(std::string_view url, DownloadCandidate& out) {
  std::string_view rest = url;
  const auto scheme_end = rest.find("://");
  if (scheme_end != std::string_view::npos) {
    out.protocol = std::string(rest.substr(0, scheme_end));
    rest.remove_prefix(scheme_end + 3);
  }
  const auto authority_end = rest.find_first_of("/?#");
  std::string_view authority = rest.substr(0, authority_end);
  rest = authority_end == std::string_view::npos ? std::string_view{} : rest.substr(authority_end);
  // The last "@" counts, so "u:p@q@host" leaves "host".
  if (const auto at = authority.rfind('@'); at != std::string_view::npos) {
    authority.remove_prefix(at + 1);
  }
  // A port follows the last ":" outside an IPv6 literal's brackets.
  const auto bracket = authority.rfind(']');
  const auto colon = authority.rfind(':');
  // In "[::1]:8080" the colon at 5 follows the bracket at 4 and starts a port; in "[::1]" the last
  // colon lies inside and is part of the host.
  if (colon != std::string_view::npos && (bracket == std::string_view::npos || colon > bracket)) {
    const std::string_view digits = authority.substr(colon + 1);
    int port = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
    // Only a text that is a number to its end is taken: "host:80x" leaves the port 0, yet the host
    // is still "host".
    if (error == std::errc() && end == digits.data() + digits.size()) out.port = port;
    authority = authority.substr(0, colon);
  }
  out.host = std::string(authority);

  std::string_view path = rest.substr(0, rest.find_first_of("?#"));
  // The path is now "/" or begins with it, so the search for the last slash always succeeds.
  if (path.empty()) path = "/";
  const auto last_slash = path.rfind('/');
  out.path = std::string(path.substr(0, last_slash + 1));
  out.document = std::string(path.substr(last_slash + 1));
  const auto dot = out.document.rfind('.');
  if (dot != std::string::npos) out.extension = out.document.substr(dot + 1);
}

}  // namespace

DownloadCandidate ParseCandidate(std::string_view entry) {
  DownloadCandidate out;
  const auto comma = entry.find(',');
  out.url = std::string(entry.substr(0, comma));
  if (comma != std::string_view::npos) {
    out.explanation = common::CutBytes(entry.substr(comma + 1), kExplanationBytes);
  }
  ParseUrl(out.url, out);
  return out;
}

}  // namespace zarn
