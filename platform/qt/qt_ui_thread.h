#pragma once

#include <QObject>

#include "platform/ui_thread.h"

namespace platform {

// The UI thread of a QApplication. Create it on the UI thread; Call and Post from any thread.
class QtUiThread : public UiThread {
 public:
  explicit QtUiThread(QObject* context);
  void Call(const std::function<void()>& fn) override;
  void Post(std::function<void()> fn) override;
  void ProcessEvents() override;
  void Pause(int ms) override;

 private:
  QObject* context_;
};

}  // namespace platform
