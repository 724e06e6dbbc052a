#pragma once

#include <string>
#include <string_view>

namespace common {

// Whether `c` is a blank of markup text: space, tab, line feed, carriage return, form feed.
inline bool IsMarkupBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// `text` on one line as a reader sees inline text: every run of blanks made one space, blanks
// at either end removed. Bytes other than blanks pass as they are (UTF-8 and CP932 alike).
inline std::string CollapseBlanks(std::string_view text) {
  std::string out;
  bool blank = false;
  for (char c : text) {
    if (IsMarkupBlank(c)) {
      blank = !out.empty();
      continue;
    }
    if (blank) out += ' ';
    blank = false;
    out += c;
  }
  return out;
}

}  // namespace common
