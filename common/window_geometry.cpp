#include "common/window_geometry.h"

#include <algorithm>
#include <cstdint>

namespace common {
namespace {

// One axis: a length within [min_length, area_length] and a start inside the area. 64-bit
// sums, because stored starts and lengths may be anywhere in the int range.
void FitAxis(int stored_start, int stored_length, int area_start, int area_length, int min_length,
             int& start, int& length) {
  const int usable = std::max(area_length, 1);
  length = std::clamp(stored_length, std::min(std::max(min_length, 1), usable), usable);
  const std::int64_t last_start = static_cast<std::int64_t>(area_start) + usable - length;
  start = static_cast<int>(
      std::clamp(static_cast<std::int64_t>(stored_start), std::int64_t{area_start}, last_start));
}

}  // namespace

WindowRect FitWindowToArea(const WindowRect& stored, const WindowRect& area, int min_width,
                           int min_height) {
  WindowRect fitted;
  FitAxis(stored.left, stored.width, area.left, area.width, min_width, fitted.left, fitted.width);
  FitAxis(stored.top, stored.height, area.top, area.height, min_height, fitted.top, fitted.height);
  return fitted;
}

}  // namespace common
