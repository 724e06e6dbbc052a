#include "platform/qt/qt_ui_thread.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

namespace platform {

QtUiThread::QtUiThread(QObject* context) : context_(context) {}

void QtUiThread::Call(const std::function<void()>& fn) {
  if (QThread::currentThread() == context_->thread()) {
    fn();
    return;
  }
  QMetaObject::invokeMethod(
      context_, [&fn] { fn(); }, Qt::BlockingQueuedConnection);
}

void QtUiThread::Post(std::function<void()> fn) {
  QMetaObject::invokeMethod(context_, std::move(fn), Qt::QueuedConnection);
}

void QtUiThread::ProcessEvents() { QCoreApplication::processEvents(); }

void QtUiThread::Pause(int ms) {
  QDeadlineTimer deadline(ms);
  do {
    QCoreApplication::processEvents(QEventLoop::AllEvents,
                                    static_cast<int>(deadline.remainingTime()));
  } while (!deadline.hasExpired());
}

}  // namespace platform
