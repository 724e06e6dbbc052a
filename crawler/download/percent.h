#pragma once

#include <cstdint>

namespace zarn {

// The truncated percent `part` is of `whole` (0 when `whole` is not above 0), computed without
// overflow for any 64-bit byte counts: a bytes field of a received list may hold any number.
inline int PercentOf(std::int64_t part, std::int64_t whole) {
  if (whole <= 0 || part <= 0) return 0;
  __extension__ using Wide = unsigned __int128;
  const Wide percent = static_cast<Wide>(part) * 100 / static_cast<Wide>(whole);
  return percent > 1000000 ? 1000000 : static_cast<int>(percent);
}

}  // namespace zarn
