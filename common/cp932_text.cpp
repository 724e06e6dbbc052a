#include "common/cp932_text.h"

#include <cstring>

#include "common/codeset.h"

namespace common {
namespace {

inline unsigned char Fold(unsigned char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + 32) : c;
}

// Width in bytes of the character starting at text[i]; the character reference of a
// character CP932 cannot hold is one character.
inline std::size_t CharWidth(std::string_view text, std::size_t i) {
  if (text[i] == '&') {
    const std::size_t reference = EscapedCharacterLength(text, i);
    return reference == 0 ? 1 : reference;
  }
  return (IsSjisLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size()) ? 2 : 1;
}

// True when text[i] starts a character, given that text[floor] does: the bytes right before
// i that could be lead bytes pair up as lead and trail, so an even run means a boundary.
inline bool StartsCharacter(std::string_view text, std::size_t floor, std::size_t i) {
  std::size_t run = 0;
  while (i > floor && IsSjisLeadByte(static_cast<unsigned char>(text[i - 1]))) {
    --i;
    ++run;
  }
  return run % 2 == 0;
}

// Compares the needle with the text at `at`. With case folding, only single-byte characters
// fold: a byte that follows a lead byte of the needle is a trail byte and compares exactly.
template <bool kFoldCase>
inline bool MatchesAt(std::string_view text, std::size_t at, std::string_view needle) {
  if constexpr (!kFoldCase) {
    return text.compare(at, needle.size(), needle) == 0;
  } else {
    bool trail = false;
    for (std::size_t k = 0; k < needle.size(); ++k) {
      unsigned char a = text[at + k];
      unsigned char b = needle[k];
      if (trail) {
        if (a != b) return false;
        trail = false;
      } else {
        if (Fold(a) != Fold(b)) return false;
        trail = IsSjisLeadByte(b);
      }
    }
    return true;
  }
}

template <bool kFoldCase>
std::size_t FindImpl(std::string_view text, std::string_view needle, std::size_t from) {
  if (from > text.size()) return std::string_view::npos;
  if (needle.empty()) return from;
  if (needle.size() > text.size() - from) return std::string_view::npos;
  const unsigned char first = needle[0];
  const unsigned char first_folded = kFoldCase ? Fold(first) : first;
  const bool letter = kFoldCase && first_folded >= 'a' && first_folded <= 'z';
  const std::size_t last_start = text.size() - needle.size();
  const char* data = text.data();
  // Candidates for the first byte are found with memchr; a letter has two forms, each
  // tracked by its own next position.
  const unsigned char other = letter ? static_cast<unsigned char>(first_folded - 32) : first;
  auto next_of = [&](unsigned char c, std::size_t at) -> std::size_t {
    if (at > last_start) return std::string_view::npos;
    const void* hit = std::memchr(data + at, c, last_start - at + 1);
    return hit ? static_cast<const char*>(hit) - data : std::string_view::npos;
  };
  std::size_t next_a = next_of(letter ? first_folded : first, from);
  std::size_t next_b = letter ? next_of(other, from) : std::string_view::npos;
  while (next_a != std::string_view::npos || next_b != std::string_view::npos) {
    const bool take_a = next_a <= next_b;
    const std::size_t i = take_a ? next_a : next_b;
    if (MatchesAt<kFoldCase>(text, i, needle) && StartsCharacter(text, from, i)) return i;
    if (take_a) {
      next_a = next_of(letter ? first_folded : first, i + 1);
    } else {
      next_b = next_of(other, i + 1);
    }
  }
  return std::string_view::npos;
}

}  // namespace

std::size_t FindNoCase(std::string_view text, std::string_view needle, std::size_t from) {
  return FindImpl<true>(text, needle, from);
}

bool ContainsNoCase(std::string_view text, std::string_view needle) {
  return FindImpl<true>(text, needle, 0) != std::string_view::npos;
}

std::size_t FindSjis(std::string_view text, std::string_view needle, std::size_t from) {
  return FindImpl<false>(text, needle, from);
}

std::string ReplaceAllNoCase(std::string_view text, std::string_view from, std::string_view to) {
  if (from.empty()) return std::string(text);
  std::string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  for (;;) {
    std::size_t at = FindNoCase(text, from, pos);
    if (at == std::string_view::npos) break;
    out.append(text.substr(pos, at - pos));
    out.append(to);
    pos = at + from.size();
  }
  out.append(text.substr(pos));
  return out;
}

std::string LowerCase(std::string_view text) {
  std::string out(text);
  // One pass over the bytes (pages of megabytes go through here): a lead byte takes its trail
  // byte with it, whatever that byte looks like.
  char* const bytes = out.data();
  const std::size_t n = out.size();
  for (std::size_t i = 0; i < n; ++i) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (c >= 'A' && c <= 'Z') {
      bytes[i] = static_cast<char>(c + 32);
    } else if (IsSjisLeadByte(c)) {
      ++i;
    }
  }
  return out;
}

std::string UpperCase(std::string_view text) {
  std::string out(text);
  for (std::size_t i = 0; i < out.size(); i += CharWidth(out, i)) {
    unsigned char c = out[i];
    if (c >= 'a' && c <= 'z') out[i] = static_cast<char>(c - 32);
  }
  return out;
}

bool SameTextNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && FindNoCase(a, b) == 0;
}

std::string CutChars(std::string_view text, std::size_t count) {
  std::size_t i = 0;
  for (std::size_t n = 0; n < count && i < text.size(); ++n) i += CharWidth(text, i);
  return std::string(text.substr(0, i));
}

std::string CutBytes(std::string_view text, std::size_t max_bytes) {
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t w = CharWidth(text, i);
    if (i + w > max_bytes) break;
    i += w;
  }
  return std::string(text.substr(0, i));
}

std::size_t CharCount(std::string_view text) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < text.size(); i += CharWidth(text, i)) ++n;
  return n;
}

std::string EditBetweenReferences(std::string_view text,
                                  const std::function<std::string(std::string_view)>& edit) {
  std::string out;
  std::size_t run = 0;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t n = text[i] == '&' ? EscapedCharacterLength(text, i) : 0;
    if (n == 0) {
      ++i;
      continue;
    }
    out += edit(text.substr(run, i - run));
    out.append(text.substr(i, n));
    i += n;
    run = i;
  }
  if (run == 0) return edit(text);
  out += edit(text.substr(run));
  return out;
}

std::string Trim(std::string_view text) {
  std::size_t b = 0;
  std::size_t e = text.size();
  while (b < e && static_cast<unsigned char>(text[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(text[e - 1]) <= ' ') --e;
  return std::string(text.substr(b, e - b));
}

}  // namespace common
