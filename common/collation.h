#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace common {

// Locale-aware ordering of Japanese texts, as the system's string comparison orders them:
// sort keys that compare byte by byte in that order. One object per thread; not copyable.
class JapaneseCollator {
 public:
  JapaneseCollator();
  ~JapaneseCollator();
  JapaneseCollator(const JapaneseCollator&) = delete;
  JapaneseCollator& operator=(const JapaneseCollator&) = delete;

  // The sort key of a CP932 text; keys of equal texts are equal.
  std::string SortKey(std::string_view cp932) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace common
