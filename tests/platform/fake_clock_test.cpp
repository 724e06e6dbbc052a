/*
 * Moves a fake clock forward by hand and checks which timer callbacks run, in what order, and what
 * the clock reads inside them.
 */
#include "platform/fake/fake_clock.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform {
namespace {

TEST(FakeClockTest, TimersFireInTimeOrderAsTheClockAdvances) {
  FakeClock clock;
  std::vector<std::pair<char, std::int64_t>> fired;
  auto a = clock.CreateTimer();
  auto b = clock.CreateTimer();
  a->SetInterval(1000);
  b->SetInterval(1500);
  a->SetCallback([&] { fired.push_back({'a', clock.NowMs()}); });
  b->SetCallback([&] { fired.push_back({'b', clock.NowMs()}); });
  a->SetEnabled(true);
  b->SetEnabled(true);
  clock.Advance(3000);
  // At 3000 both timers are due (3 x 1000 and 2 x 1500); a, created and enabled first, is expected
  // ahead of b.
  const std::vector<std::pair<char, std::int64_t>> expected = {
      {'a', 1000}, {'b', 1500}, {'a', 2000}, {'a', 3000}, {'b', 3000}};
  EXPECT_EQ(fired, expected);
  EXPECT_EQ(clock.NowMs(), 3000);
}

TEST(FakeClockTest, ATimerDisabledOrDestroyedInItsCallbackStops) {
  FakeClock clock;
  auto t = clock.CreateTimer();
  int n = 0;
  t->SetInterval(10);
  t->SetCallback([&] {
    // This destroys the timer inside its own callback. Ten intervals fit into the 100 advanced, so
    // a count of 2 shows that it stopped.
    if (++n == 2) t.reset();
  });
  t->SetEnabled(true);
  clock.Advance(100);
  EXPECT_EQ(n, 2);
}

}  // namespace
}  // namespace platform
