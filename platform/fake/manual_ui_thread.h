#pragma once

#include <deque>
#include <functional>
#include <mutex>

#include "platform/ui_thread.h"

namespace platform {

// A UI thread for tests: Call() runs at once on the calling thread, serialised by a mutex;
// Post() queues until ProcessEvents() runs the queue. Pause() records the pause and runs the
// queue.
class ManualUiThread : public UiThread {
 public:
  void Call(const std::function<void()>& fn) override;
  void Post(std::function<void()> fn) override;
  void ProcessEvents() override;
  void Pause(int ms) override;

  int process_events_calls() const { return process_events_calls_; }
  int paused_ms() const { return paused_ms_; }

 private:
  std::recursive_mutex call_mutex_;
  std::mutex queue_mutex_;
  std::deque<std::function<void()>> queue_;
  int process_events_calls_ = 0;
  int paused_ms_ = 0;
};

}  // namespace platform
