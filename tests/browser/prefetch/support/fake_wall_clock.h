#pragma once

#include <atomic>
#include <cstdint>

#include "browser/prefetch/wall_clock.h"

namespace vorlane::testing {

// A wall clock that moves only when the test moves it. Any thread.
class FakeWallClock : public WallClock {
 public:
  std::int64_t NowUnixMs() const override { return now_.load(); }
  void Advance(std::int64_t ms) { now_ += ms; }

 private:
  std::atomic<std::int64_t> now_{1'800'000'000'000};
};

}  // namespace vorlane::testing
