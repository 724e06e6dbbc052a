/*
 * Simulates time that moves on when Advance is called, which runs the callbacks of due timers in
 * order of time within that call. Timers enter themselves in timers_ and leave it when destroyed;
 * the clock's destructor clears clock_ in those that remain, so either side may go first.
 */
#include "platform/fake/fake_clock.h"

#include <algorithm>
#include <functional>

namespace platform {

class FakeClock::FakeTimer : public Timer {
 public:
  explicit FakeTimer(FakeClock* clock) : clock_(clock) { clock_->timers_.push_back(this); }
  ~FakeTimer() override {
    if (clock_) std::erase(clock_->timers_, this);
  }
  void SetInterval(int ms) override {
    interval_ = ms;
    // Setting the interval restarts the wait, even for a running timer.
    next_due_ = clock_ ? clock_->now_ms_ + interval_ : 0;
  }
  int Interval() const override { return interval_; }
  void SetEnabled(bool enabled) override {
    if (enabled && !enabled_ && clock_) next_due_ = clock_->now_ms_ + interval_;
    enabled_ = enabled;
  }
  bool Enabled() const override { return enabled_; }
  void SetCallback(std::function<void()> on_timer) override { callback_ = std::move(on_timer); }

  FakeClock* clock_;
  int interval_ = 1000;
  bool enabled_ = false;
  std::int64_t next_due_ = 0;
  std::function<void()> callback_;
};

FakeClock::FakeClock() = default;

FakeClock::~FakeClock() {
  for (FakeTimer* t : timers_) t->clock_ = nullptr;
}

std::unique_ptr<Timer> FakeClock::CreateTimer() { return std::make_unique<FakeTimer>(this); }

void FakeClock::Advance(std::int64_t ms) {
  const std::int64_t end = now_ms_ + ms;
  for (;;) {
    // The earliest due timer within the advanced span fires next.
    FakeTimer* due = nullptr;
    for (FakeTimer* t : timers_) {
      // An interval of zero never fires; its due time would not move and the loop would not end.
      // On a tie the timer listed first wins.
      if (t->enabled_ && t->interval_ > 0 && t->next_due_ <= end &&
          (!due || t->next_due_ < due->next_due_)) {
        due = t;
      }
    }
    if (!due) break;
    now_ms_ = due->next_due_;
    // Moved on before the callback, which may destroy the timer. With an interval of 1000 started
    // at 0, Advance(2500) fires at 1000 and 2000.
    due->next_due_ += due->interval_;
    if (due->callback_) {
      auto callback = due->callback_;  // the callback may destroy or change the timer
      callback();
    }
  }
  now_ms_ = end;
}

}  // namespace platform
