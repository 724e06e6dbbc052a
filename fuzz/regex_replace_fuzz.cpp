// Regular expressions: any pattern, text and replacement; the step budget keeps every
// call short.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_input.h"
#include "platform/core/pcre2_regex.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A small budget keeps runaway patterns from eating the run's time.
  static const platform::Pcre2Regex regex(platform::Pcre2Regex::kDefaultCacheSize, 200'000);
  const auto parts = fuzz::Parts(data, size, 3);
  // parts: pattern, text, replacement.
  regex.Test(parts[0], parts[1]);
  regex.Replace(parts[0], parts[1], parts[2]);
  return 0;
}
