#include "browser/prefetch/store_index.h"

#include <charconv>

namespace vorlane {

namespace {

// `Clean` blanks this character inside a cookie, so a joined list splits back at the right places.
constexpr char kCookieSeparator = '\x1f';

std::string Clean(std::string_view value) {
  std::string out(value);
  for (char& c : out) {
    // The cast matters where char is signed: bytes from 0x80 up would be negative there and be
    // blanked, ruining non-ASCII text.
    if (static_cast<unsigned char>(c) < 0x20 || c == '\x7f') c = ' ';
  }
  return out;
}

// Keeps empty parts: "a\t\tb" gives "a", "" and "b", and an empty text gives one empty part. The
// parts are views into `text` and must not outlive it.
std::vector<std::string_view> SplitOn(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

std::optional<std::int64_t> Number(std::string_view text) {
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole field must be one number: "12x" stops before its end, and an empty or out-of-range
  // field gives an error.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<bool> Flag(std::string_view text) {
  if (text == "1") return true;
  if (text == "0") return false;
  return std::nullopt;
}

std::optional<IndexChange> ParseLine(std::string_view line) {
  const std::vector<std::string_view> f = SplitOn(line, '\t');
  if (f.size() == 2 && f[0] == "-" && !f[1].empty()) {
    IndexChange change;
    change.entry.url = std::string(f[1]);
    return change;
  }
  // The page an image was kept for came later as a fourteenth field.
  if ((f.size() != 13 && f.size() != 14) || f[0] != "+" || f[1].empty()) return std::nullopt;
  IndexChange change{.commit = true, .entry = {}};
  StoreEntry& e = change.entry;
  e.url = f[1];
  e.file = f[2];
  e.content_type = f[3];
  e.charset = f[4];
  e.final_url = f[5];
  const auto written = Number(f[6]);
  const auto expiry = Number(f[7]);
  const auto modified = Number(f[8]);
  const auto sticky = Flag(f[9]);
  const auto verified = Flag(f[10]);
  const auto size = Number(f[11]);
  if (!written || !expiry || !modified || !sticky || !verified || !size || *size < 0) {
    return std::nullopt;
  }
  e.written_ms = *written;
  e.expiry_ms = *expiry;
  e.last_modified_ms = *modified;
  e.sticky = *sticky;
  e.verified = *verified;
  e.size = *size;
  if (!f[12].empty()) {
    for (std::string_view cookie : SplitOn(f[12], kCookieSeparator)) {
      e.cookies.emplace_back(cookie);
    }
  }
  if (f.size() == 14) e.kept_for = f[13];
  return change;
}

}  // namespace

std::string FormatCommitLine(const StoreEntry& e) {
  std::string cookies;
  for (const std::string& cookie : e.cookies) {
    if (!cookies.empty()) cookies += kCookieSeparator;
    cookies += Clean(cookie);
  }
  std::string line = "+";
  for (const std::string& field :
       {Clean(e.url), Clean(e.file), Clean(e.content_type), Clean(e.charset), Clean(e.final_url),
        std::to_string(e.written_ms), std::to_string(e.expiry_ms),
        std::to_string(e.last_modified_ms), std::string(e.sticky ? "1" : "0"),
        std::string(e.verified ? "1" : "0"), std::to_string(e.size), cookies, Clean(e.kept_for)}) {
    line += '\t';
    line += field;
  }
  line += '\n';
  return line;
}

std::string FormatDropLine(std::string_view url) { return "-\t" + Clean(url) + "\n"; }

std::optional<std::vector<IndexChange>> ParseStoreIndex(std::string_view text) {
  const std::size_t first_end = text.find('\n');
  if (first_end == std::string_view::npos || text.substr(0, first_end) != kStoreIndexHeader) {
    return std::nullopt;
  }
  std::vector<IndexChange> changes;
  std::size_t start = first_end + 1;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) break;  // a torn last line
    std::optional<IndexChange> change = ParseLine(text.substr(start, end - start));
    if (!change) return std::nullopt;
    changes.push_back(std::move(*change));
    start = end + 1;
  }
  return changes;
}

}  // namespace vorlane
