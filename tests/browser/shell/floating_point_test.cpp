#include "browser/shell/floating_point.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vorlane {
namespace {

TEST(FloatingPointTest, MaskedFloatingPointGivesInfinityAndNaN) {
  MaskFloatingPointExceptions();
  volatile double zero = 0.0;
  EXPECT_TRUE(std::isinf(1.0 / zero));
  EXPECT_TRUE(std::isnan(zero / zero));
}

}  // namespace
}  // namespace vorlane
