/*
 * Writes and reads string lists as comma text, and reads stored histories by a simpler rule. All
 * of it works byte by byte, which holds for CP932 because its trail bytes start at 0x40, above the
 * blank, the quote and the comma.
 */
#include "common/comma_text.h"

namespace common {
namespace {

inline bool IsBlankOrControl(char c) { return static_cast<unsigned char>(c) <= ' ' && c != '\0'; }

// The unsigned comparison keeps bytes from 0x80 up from counting as blanks.
bool NeedsQuotes(std::string_view item) {
  for (char c : item) {
    if (static_cast<unsigned char>(c) <= ' ' || c == '"' || c == ',') return true;
  }
  return false;
}

}  // namespace

std::string WriteCommaText(const std::vector<std::string>& items) {
  // Without the quotes a single empty item would be written like an empty list.
  if (items.size() == 1 && items[0].empty()) return "\"\"";
  std::string out;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i) out += ',';
    const std::string& item = items[i];
    if (!NeedsQuotes(item)) {
      out += item;
      continue;
    }
    out += '"';
    for (char c : item) {
      // An inner quote is written twice: a"b becomes "a""b".
      if (c == '"') out += '"';
      out += c;
    }
    out += '"';
  }
  return out;
}

std::vector<std::string> ReadCommaText(std::string_view text) {
  std::vector<std::string> items;
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n && (IsBlankOrControl(text[i]) || text[i] == '\0')) ++i;
  while (i < n) {
    std::string field;
    if (text[i] == '"') {
      // A quoted field runs to the quote that is not doubled; an unclosed one to the end.
      ++i;
      while (i < n) {
        if (text[i] == '"') {
          if (i + 1 < n && text[i + 1] == '"') {
            field += '"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        field += text[i++];
      }
    } else {
      // The field may be empty: in ",a" the comma ends it at once, giving an empty item and then
      // "a".
      std::size_t start = i;
      while (i<n&& static_cast<unsigned char>(text[i])> ' ' && text[i] != ',') ++i;
      field.assign(text.substr(start, i - start));
    }
    items.push_back(std::move(field));
    while (i < n && (IsBlankOrControl(text[i]) || text[i] == '\0')) ++i;
    if (i < n && text[i] == ',') {
      // "a," gives "a" and an empty item; the loop itself would stop after "a".
      if (i + 1 == n) items.emplace_back();  // a trailing comma adds a final empty item
      do {
        ++i;
      } while (i < n && (IsBlankOrControl(text[i]) || text[i] == '\0'));
    }
  }
  return items;
}

std::vector<std::string> ReadHistoryList(std::string_view text) {
  std::vector<std::string> items;
  std::string piece;
  for (char c : text) {
    // Quotes do not protect commas here: "a,b" in quotes gives two items, a and b.
    if (c == '"') continue;
    if (c == ',') {
      if (!piece.empty()) items.push_back(std::move(piece));
      // The piece was moved from, so it is cleared before it is used again.
      piece.clear();
      continue;
    }
    piece += c;
  }
  if (!piece.empty()) items.push_back(std::move(piece));
  return items;
}

}  // namespace common
