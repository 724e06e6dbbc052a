#pragma once

namespace common {

// A window's outer rectangle, or a screen's available area, in pixels.
struct WindowRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool operator==(const WindowRect&) const = default;
};

// Fits a stored window rectangle into the available area of a screen: the size is kept
// between `min_width` x `min_height` and the area's size, and the window is moved the least
// that puts it wholly inside the area. Stored values come from files users may edit, so any
// int is accepted.
WindowRect FitWindowToArea(const WindowRect& stored, const WindowRect& area, int min_width,
                           int min_height);

}  // namespace common
