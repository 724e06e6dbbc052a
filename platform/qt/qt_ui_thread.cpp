/*
 * Brings work from other threads to the thread of context_ through its event queue. Call waits
 * through calls_, while Post returns at once.
 */
#include "platform/qt/qt_ui_thread.h"

#include <QCoreApplication>
#include <QThread>

namespace platform {

QtUiThread::QtUiThread(QObject* context) : context_(context) {}

QtUiThread::~QtUiThread() { BeginShutdown(); }

bool QtUiThread::Call(const std::function<void()>& fn) {
  // Waiting here for a queued task would block the very thread that has to run it.
  if (QThread::currentThread() == context_->thread()) {
    fn();
    return true;
  }
  return calls_.Call(fn, [this](std::function<void()> task) {
    QMetaObject::invokeMethod(context_, std::move(task), Qt::QueuedConnection);
  });
}

void QtUiThread::Post(std::function<void()> fn) {
  QMetaObject::invokeMethod(context_, std::move(fn), Qt::QueuedConnection);
}

void QtUiThread::ProcessEvents() {
  QCoreApplication::processEvents();
  since_events_.start();
}

void QtUiThread::ProcessEventsNowAndThen() {
  constexpr qint64 kEveryMs = 50;
  // The timer is invalid until events first run, so the first call goes straight through.
  if (since_events_.isValid() && since_events_.elapsed() < kEveryMs) return;
  ProcessEvents();
}

// A negative value would turn into a huge unsigned one.
void QtUiThread::Pause(int ms) { QThread::msleep(static_cast<unsigned long>(ms > 0 ? ms : 0)); }

void QtUiThread::BeginShutdown() { calls_.BeginShutdown(); }

}  // namespace platform
