#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/regex.h"

namespace platform {

// Regex on PCRE2. Patterns, texts and replacements are converted from CP932 to UTF-8 and
// matched in UTF mode; results come back as CP932. Compiled patterns, and patterns that failed
// to compile, are kept in a cache of at most `cache_size` entries that drops the least recently
// used one first. Any thread may call Test and Replace at the same time: the cache is guarded
// by a mutex and matching runs outside it on shared, read-only compiled code. The object owns
// its cache; it must outlive every call made on it.
//
// One call of Test or Replace may take at most `step_budget` matching steps (pattern items
// tried, backtracking included) over all its matches together, and fails beyond. PCRE2's own
// match limit applies to each match alone, and a replace runs one match per hit, so without a
// total a pattern that backtracks a little under that limit at every position of the text
// would take seconds. Ordinary patterns over a whole page take well under a million steps.
class Pcre2Regex : public Regex {
 public:
  static constexpr std::size_t kDefaultCacheSize = 256;
  static constexpr std::uint64_t kDefaultStepBudget = 10'000'000;

  explicit Pcre2Regex(std::size_t cache_size = kDefaultCacheSize,
                      std::uint64_t step_budget = kDefaultStepBudget);
  ~Pcre2Regex() override;
  Pcre2Regex(const Pcre2Regex&) = delete;
  Pcre2Regex& operator=(const Pcre2Regex&) = delete;

  bool Test(std::string_view pattern, std::string_view text) const override;
  std::string Replace(std::string_view pattern, std::string_view text,
                      std::string_view replacement) const override;
  // As above, each call's steps also spent from `steps` (and at most what is left there).
  bool TestWithin(std::string_view pattern, std::string_view text,
                  RegexSteps& steps) const override;
  std::string ReplaceWithin(std::string_view pattern, std::string_view text,
                            std::string_view replacement, RegexSteps& steps) const override;

  // How many patterns the cache holds now.
  std::size_t CachedPatterns() const;

 private:
  class Cache;
  bool TestWith(std::string_view pattern, std::string_view text, std::uint64_t& steps_left) const;
  std::string ReplaceWith(std::string_view pattern, std::string_view text,
                          std::string_view replacement, std::uint64_t& steps_left) const;
  std::unique_ptr<Cache> cache_;
  const std::uint64_t step_budget_;
};

}  // namespace platform
