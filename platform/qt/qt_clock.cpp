/*
 * Builds timers on QTimer and reads milliseconds from an elapsed timer started at construction, so
 * NowMs counts from the creation of the clock and not from a calendar date.
 */
#include "platform/qt/qt_clock.h"

#include <QTimer>

namespace platform {
namespace {

class QtTimer : public Timer {
 public:
  QtTimer() {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      if (callback_) callback_();
    });
  }
  void SetInterval(int ms) override { timer_.setInterval(ms); }
  int Interval() const override { return timer_.interval(); }
  void SetEnabled(bool enabled) override {
    // QTimer::start() on an active timer restarts its interval, so enabling twice must not reach
    // it and delay the next tick.
    if (enabled == timer_.isActive()) return;
    enabled ? timer_.start() : timer_.stop();
  }
  bool Enabled() const override { return timer_.isActive(); }
  void SetCallback(std::function<void()> on_timer) override { callback_ = std::move(on_timer); }

 private:
  QTimer timer_;
  std::function<void()> callback_;
};

}  // namespace

QtClock::QtClock() { elapsed_.start(); }

std::unique_ptr<Timer> QtClock::CreateTimer() { return std::make_unique<QtTimer>(); }

std::int64_t QtClock::NowMs() const { return elapsed_.elapsed(); }

}  // namespace platform
