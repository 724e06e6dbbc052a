#include "browser/shell/floating_point.h"

#include <fenv.h>
#include <gtest/gtest.h>

#include <cmath>

namespace vorlane {
namespace {

TEST(FloatingPointTest, MaskedFloatingPointGivesInfinityAndNaN) {
  // The C library starts with every exception masked; trap them first, so that a mask that did
  // nothing would end this test with SIGFPE.
  feenableexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW);
  ASSERT_NE(fegetexcept() & FE_DIVBYZERO, 0);
  MaskFloatingPointExceptions();
  EXPECT_EQ(fegetexcept(), 0);
  volatile double zero = 0.0;
  volatile double huge = 1e308;
  EXPECT_TRUE(std::isinf(1.0 / zero));
  EXPECT_TRUE(std::isnan(zero / zero));
  EXPECT_TRUE(std::isinf(huge * 10.0));
}

}  // namespace
}  // namespace vorlane
