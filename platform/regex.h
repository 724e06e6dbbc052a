#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// The matching steps a whole piece of work may take (a page's rules over all its links): each
// call made within it spends from it, and once it is spent every further call fails at once,
// so many calls that each stay under their own limit still end in bounded time. Any thread.
class RegexSteps {
 public:
  explicit RegexSteps(std::uint64_t steps) : left_(steps) {}
  std::uint64_t Left() const { return left_.load(std::memory_order_relaxed); }
  bool Spent() const { return Left() == 0; }
  void Spend(std::uint64_t steps) {
    std::uint64_t left = left_.load(std::memory_order_relaxed);
    while (!left_.compare_exchange_weak(left, steps >= left ? 0 : left - steps,
                                        std::memory_order_relaxed)) {
    }
  }

 private:
  std::atomic<std::uint64_t> left_;
};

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

  // Test and Replace spending their matching steps from `steps`; a call fails once they are
  // spent. An implementation that counts no steps of its own just runs the call.
  virtual bool TestWithin(std::string_view pattern, std::string_view text,
                          RegexSteps& /*steps*/) const {
    return Test(pattern, text);
  }
  virtual std::string ReplaceWithin(std::string_view pattern, std::string_view text,
                                    std::string_view replacement, RegexSteps& /*steps*/) const {
    return Replace(pattern, text, replacement);
  }
};

// A Regex whose calls all spend from one budget of steps: given to rule code for one piece of
// work in place of the shared Regex. Borrows `inner`; used by one piece of work at a time.
class BudgetedRegex : public Regex {
 public:
  BudgetedRegex(const Regex& inner, std::uint64_t steps) : inner_(inner), steps_(steps) {}
  bool Test(std::string_view pattern, std::string_view text) const override {
    return inner_.TestWithin(pattern, text, steps_);
  }
  std::string Replace(std::string_view pattern, std::string_view text,
                      std::string_view replacement) const override {
    return inner_.ReplaceWithin(pattern, text, replacement, steps_);
  }
  bool Spent() const { return steps_.Spent(); }

 private:
  const Regex& inner_;
  mutable RegexSteps steps_;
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
