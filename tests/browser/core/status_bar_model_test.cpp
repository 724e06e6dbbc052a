#include "browser/core/status_bar_model.h"

#include <gtest/gtest.h>

namespace vorlane {
namespace {

TEST(StatusBarModelTest, PanelFourTakesTheRestAndPanelFiveCloses) {
  StatusBarModel bar;
  bar.SetWidth(5, 100, 800);  // a secure page shows the lock panel
  EXPECT_EQ(bar.Width(4), 800 - (40 + 40 + 0 + 110 + 100 + 35));
  bar.Resized(600);
  EXPECT_EQ(bar.Width(5), 0);
  EXPECT_EQ(bar.Width(4), 600 - (40 + 40 + 0 + 110 + 0 + 35));
  EXPECT_EQ(bar.Left(6), 600 - 35);
  bar.Resized(100);
  EXPECT_EQ(bar.Width(4), 0);
}

}  // namespace
}  // namespace vorlane
