#pragma once

#include <QElapsedTimer>

#include "platform/timer.h"

namespace platform {

// Timers on QTimer; UI thread only (NowMs from any thread).
class QtClock : public Clock {
 public:
  QtClock();
  std::unique_ptr<Timer> CreateTimer() override;
  std::int64_t NowMs() const override;

 private:
  QElapsedTimer elapsed_;
};

}  // namespace platform
