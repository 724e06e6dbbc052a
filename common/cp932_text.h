#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace common {

// CP932 byte-string helpers. "Without regard to case" folds only single-byte ASCII letters and
// never matches starting at a trail byte of a double-byte character. Where characters are
// counted or cut, the character reference of a character CP932 cannot hold ("&#x1F600;", see
// codeset.h) is one character and stays whole. Pure and thread-safe.

// True when `c` is a CP932 lead byte (0x81-0x9F, 0xE0-0xFC).
inline bool IsSjisLeadByte(unsigned char c) {
  return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

// Position of the first match of `needle` in `text` at or after `from`, letter case ignored;
// std::string_view::npos when none. An empty needle matches at `from` when from <= size.
std::size_t FindNoCase(std::string_view text, std::string_view needle, std::size_t from = 0);
bool ContainsNoCase(std::string_view text, std::string_view needle);
// Replaces every match of `from` (case ignored) by `to`, scanning left to right.
std::string ReplaceAllNoCase(std::string_view text, std::string_view from, std::string_view to);
// Exact (case-sensitive) find that never starts at a trail byte.
std::size_t FindSjis(std::string_view text, std::string_view needle, std::size_t from = 0);
// Lower-cases as the code page does: ASCII letters only, double-byte characters untouched.
std::string LowerCase(std::string_view text);
std::string UpperCase(std::string_view text);
// Equality with letter case ignored.
bool SameTextNoCase(std::string_view a, std::string_view b);
// The first `count` characters (a double-byte character counts as one and stays whole).
std::string CutChars(std::string_view text, std::size_t count);
// The longest prefix of whole characters that fits in `max_bytes` bytes.
std::string CutBytes(std::string_view text, std::size_t max_bytes);
// Number of characters (double-byte characters count once).
std::size_t CharCount(std::string_view text);
// `edit` applied to each run of `text` between the character references of characters beyond
// CP932, which stay as they are: a rule that removes or replaces ASCII punctuation (";", "&",
// "#") keeps such characters whole.
std::string EditBetweenReferences(std::string_view text,
                                  const std::function<std::string(std::string_view)>& edit);
// Leading and trailing blanks and control characters removed.
std::string Trim(std::string_view text);

}  // namespace common
