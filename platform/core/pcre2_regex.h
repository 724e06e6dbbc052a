#pragma once

#include <cstddef>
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
class Pcre2Regex : public Regex {
 public:
  static constexpr std::size_t kDefaultCacheSize = 256;

  explicit Pcre2Regex(std::size_t cache_size = kDefaultCacheSize);
  ~Pcre2Regex() override;
  Pcre2Regex(const Pcre2Regex&) = delete;
  Pcre2Regex& operator=(const Pcre2Regex&) = delete;

  bool Test(std::string_view pattern, std::string_view text) const override;
  std::string Replace(std::string_view pattern, std::string_view text,
                      std::string_view replacement) const override;

  // How many patterns the cache holds now.
  std::size_t CachedPatterns() const;

 private:
  class Cache;
  std::unique_ptr<Cache> cache_;
};

}  // namespace platform
