#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <functional>

namespace test_support {

// Runs the event loop until `done` holds or `timeout_ms` passes; returns `done()`.
inline bool WaitUntil(const std::function<bool()>& done, int timeout_ms = 15000) {
  QDeadlineTimer deadline(timeout_ms);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
  }
  return true;
}

}  // namespace test_support
