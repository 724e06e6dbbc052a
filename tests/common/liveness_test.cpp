/*
 * Checks that a watch reports its owner's destruction, and that a copied owner has a liveness of
 * its own, so destroying the original leaves the copy's watch alive.
 */
#include "common/liveness.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace common {
namespace {

struct Owner {
  Liveness liveness;
};

TEST(LivenessTest, AWatchSeesItsOwnerGoAndACopyLivesOnItsOwn) {
  auto owner = std::make_unique<Owner>();
  const LivenessWatch watch = owner->liveness.Watch();
  EXPECT_TRUE(watch.Alive());

  std::optional<Owner> copy(*owner);
  const LivenessWatch copy_watch = copy->liveness.Watch();
  owner.reset();
  EXPECT_FALSE(watch.Alive());
  EXPECT_TRUE(copy_watch.Alive());
  copy.reset();
  EXPECT_FALSE(copy_watch.Alive());
}

}  // namespace
}  // namespace common
