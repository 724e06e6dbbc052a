#pragma once

#include <string>
#include <string_view>

namespace platform {

// Regular expressions over CP932 text in the old script dialect: JavaScript-style syntax
// (character classes, quantifiers, groups, alternation, backreferences), letter case ignored
// (ASCII and other letters such as full-width ones), global (every match is replaced), not
// multi-line ("^" and "$" match only at the ends of the text, "." matches anything but a line
// feed). Any thread may call both operations at the same time; the implementation keeps its
// compiled patterns and owns nothing it is given beyond the call.
class Regex {
 public:
  virtual ~Regex() = default;

  // True when `pattern` finds a match in `text`. False when the pattern does not compile or
  // matching fails (for example when it exceeds the matching limits).
  virtual bool Test(std::string_view pattern, std::string_view text) const = 0;

  // `text` with every match of `pattern` replaced by `replacement`, in which "$1" to "$99"
  // stand for groups, "$&" for the match, "$`" and "$'" for the text before and after it,
  // and "$$" for one "$", by JavaScript's rules. Empty when the pattern does not compile or
  // matching fails.
  virtual std::string Replace(std::string_view pattern, std::string_view text,
                              std::string_view replacement) const = 0;
};

// The two operations under the names the site rules use.
inline bool RegexTest(const Regex& regex, std::string_view pattern, std::string_view text) {
  return regex.Test(pattern, text);
}

inline std::string RegexReplace(const Regex& regex, std::string_view pattern, std::string_view text,
                                std::string_view replacement) {
  return regex.Replace(pattern, text, replacement);
}

}  // namespace platform
