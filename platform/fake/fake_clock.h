#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/timer.h"

namespace platform {

// A clock that only moves when a test advances it. Timers made by it fire, in creation order,
// each time the advanced time passes a multiple of their interval since they were enabled.
class FakeClock : public Clock {
 public:
  FakeClock();
  ~FakeClock() override;
  std::unique_ptr<Timer> CreateTimer() override;
  std::int64_t NowMs() const override { return now_ms_; }

  // Moves time forward by `ms`, firing due timers along the way.
  void Advance(std::int64_t ms);

 private:
  class FakeTimer;
  friend class FakeTimer;
  std::int64_t now_ms_ = 0;
  std::vector<FakeTimer*> timers_;
};

}  // namespace platform
