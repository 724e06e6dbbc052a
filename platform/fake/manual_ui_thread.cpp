/*
 * Queues functions from any thread and runs them, in order, on the thread that calls RunPending or
 * ProcessEvents. Call skips the queue on the UI thread; from other threads it goes through calls_,
 * which gets Post as its way to queue the task.
 */
#include "platform/fake/manual_ui_thread.h"

namespace platform {

bool ManualUiThread::Call(const std::function<void()>& fn) {
  if (std::this_thread::get_id() == ui_thread_) {
    fn();
    return true;
  }
  return calls_.Call(fn, [this](std::function<void()> task) { Post(std::move(task)); });
}

void ManualUiThread::Post(std::function<void()> fn) {
  {
    std::lock_guard lock(queue_mutex_);
    queue_.push_back(std::move(fn));
  }
  queued_.notify_all();
}

bool ManualUiThread::WaitForPending(std::chrono::milliseconds timeout) {
  std::unique_lock lock(queue_mutex_);
  return queued_.wait_for(lock, timeout, [this] { return !queue_.empty(); });
}

bool ManualUiThread::HasPending() const {
  std::lock_guard lock(queue_mutex_);
  return !queue_.empty();
}

void ManualUiThread::RunPending() {
  for (;;) {
    std::function<void()> next;
    {
      std::lock_guard lock(queue_mutex_);
      if (queue_.empty()) return;
      next = std::move(queue_.front());
      queue_.pop_front();
    }
    // Runs without the mutex, as the function may itself call Post or RunPending, which lock it
    // again.
    next();
  }
}

void ManualUiThread::ProcessEvents() {
  ++process_events_calls_;
  if (on_process_events_) {
    // A copy: the step may replace or clear itself.
    std::function<void()> step = on_process_events_;
    step();
  }
  RunPending();
}

void ManualUiThread::Pause(int ms) { paused_ms_ += ms; }

}  // namespace platform
