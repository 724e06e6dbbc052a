#pragma once

#include <QElapsedTimer>
#include <QObject>

#include "platform/threads/blocking_calls.h"
#include "platform/ui_thread.h"

namespace platform {

// The UI thread of a QApplication: calls and posts are queued events of `context`, which must
// live on the UI thread. Create it on the UI thread; the destructor begins the shutdown, so
// that no worker stays blocked in Call().
class QtUiThread : public UiThread {
 public:
  explicit QtUiThread(QObject* context);
  ~QtUiThread() override;
  QtUiThread(const QtUiThread&) = delete;
  QtUiThread& operator=(const QtUiThread&) = delete;

  [[nodiscard]] bool Call(const std::function<void()>& fn) override;
  void Post(std::function<void()> fn) override;
  void ProcessEvents() override;
  void ProcessEventsNowAndThen() override;
  void Pause(int ms) override;
  void BeginShutdown() override;

 private:
  QObject* context_;
  BlockingCalls calls_;
  QElapsedTimer since_events_;  // since pending events last ran
};

}  // namespace platform
