#include "common/window_geometry.h"

#include <gtest/gtest.h>

#include <climits>

namespace common {
namespace {

TEST(FitWindowToAreaTest, KeepsFittingWindowsAndPullsTheRestOntoTheScreen) {
  const WindowRect area{0, 0, 1280, 900};
  const struct {
    WindowRect stored, expected;
  } cases[] = {
      {{200, 200, 780, 600}, {200, 200, 780, 600}},    // fits: unchanged
      {{-3000, 100, 9000, 600}, {0, 100, 1280, 600}},  // too wide and off to the left
      {{1200, 850, 400, 300}, {880, 600, 400, 300}},   // hanging over the right and bottom
      {{100, 100, 10, 5}, {100, 100, 100, 100}},       // below the smallest size
      {{INT_MAX, INT_MIN, INT_MAX, INT_MIN}, {0, 0, 1280, 100}},  // edited nonsense
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FitWindowToArea(c.stored, area, 100, 100), c.expected)
        << c.stored.left << "," << c.stored.top << " " << c.stored.width << "x" << c.stored.height;
  }
}

TEST(FitWindowToAreaTest, AreaAwayFromTheOriginAndSmallerThanTheMinimum) {
  // A second screen to the right, with a panel at its top.
  EXPECT_EQ(FitWindowToArea({0, 0, 500, 400}, {1280, 30, 1024, 738}, 100, 100),
            (WindowRect{1280, 30, 500, 400}));
  // A tiny area wins over the minimum size.
  EXPECT_EQ(FitWindowToArea({0, 0, 500, 400}, {0, 0, 80, 60}, 100, 100),
            (WindowRect{0, 0, 80, 60}));
}

}  // namespace
}  // namespace common
