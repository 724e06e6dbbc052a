#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace platform {

// A periodic timer on the UI thread; its callback runs on the UI thread. Created, driven and
// destroyed on the UI thread only.
class Timer {
 public:
  virtual ~Timer() = default;
  virtual void SetInterval(int ms) = 0;
  virtual int Interval() const = 0;
  virtual void SetEnabled(bool enabled) = 0;
  virtual bool Enabled() const = 0;
  virtual void SetCallback(std::function<void()> on_timer) = 0;
};

// Makes timers and tells the time. UI thread only, except NowMs(), which any thread may call.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::unique_ptr<Timer> CreateTimer() = 0;
  // Milliseconds on a monotonic clock.
  virtual std::int64_t NowMs() const = 0;
};

}  // namespace platform
