#include "platform/fake/manual_ui_thread.h"

namespace platform {

void ManualUiThread::Call(const std::function<void()>& fn) {
  std::lock_guard lock(call_mutex_);
  fn();
}

void ManualUiThread::Post(std::function<void()> fn) {
  std::lock_guard lock(queue_mutex_);
  queue_.push_back(std::move(fn));
}

void ManualUiThread::ProcessEvents() {
  ++process_events_calls_;
  for (;;) {
    std::function<void()> next;
    {
      std::lock_guard lock(queue_mutex_);
      if (queue_.empty()) return;
      next = std::move(queue_.front());
      queue_.pop_front();
    }
    Call(next);
  }
}

void ManualUiThread::Pause(int ms) {
  paused_ms_ += ms;
  ProcessEvents();
}

}  // namespace platform
