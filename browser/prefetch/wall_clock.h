#pragma once

#include <chrono>
#include <cstdint>

namespace vorlane {

// The wall-clock time the page store writes into its index and judges entries by. Any thread.
class WallClock {
 public:
  virtual ~WallClock() = default;
  // Milliseconds since 1970-01-01 UTC.
  virtual std::int64_t NowUnixMs() const = 0;
};

class SystemWallClock : public WallClock {
 public:
  std::int64_t NowUnixMs() const override {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
  }
};

}  // namespace vorlane
