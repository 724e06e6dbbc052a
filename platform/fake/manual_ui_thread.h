#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/threads/blocking_calls.h"
#include "platform/ui_thread.h"

namespace platform {

// A UI thread for tests; the thread that creates it is its UI thread. Call() from that thread
// runs at once; Call() from another thread and Post() queue until the test lets the queue run
// (RunPending() or ProcessEvents()), so code running on the wrong thread shows up. Pause() only
// records the pause. ProcessEvents() first runs the scripted step, if one is set: the place for
// a test to close a window or clear a list while the caller lets events run.
class ManualUiThread : public UiThread {
 public:
  ManualUiThread() = default;
  // Begins the shutdown, so that no worker stays blocked in Call().
  ~ManualUiThread() override { BeginShutdown(); }
  ManualUiThread(const ManualUiThread&) = delete;
  ManualUiThread& operator=(const ManualUiThread&) = delete;

  [[nodiscard]] bool Call(const std::function<void()>& fn) override;
  void Post(std::function<void()> fn) override;
  void ProcessEvents() override;
  void Pause(int ms) override;
  void BeginShutdown() override { calls_.BeginShutdown(); }

  // Runs what is queued, including what the queued functions queue, until the queue is empty.
  void RunPending();
  // Runs `step` at the start of every ProcessEvents() until it is replaced or cleared.
  void SetOnProcessEvents(std::function<void()> step) { on_process_events_ = std::move(step); }
  bool HasPending() const;
  // Waits (bounded) until something is queued, as a worker's Call() does; true when it was.
  bool WaitForPending(std::chrono::milliseconds timeout);

  int process_events_calls() const { return process_events_calls_; }
  int paused_ms() const { return paused_ms_; }

 private:
  const std::thread::id ui_thread_ = std::this_thread::get_id();
  BlockingCalls calls_;
  mutable std::mutex queue_mutex_;
  std::condition_variable queued_;
  std::deque<std::function<void()>> queue_;
  std::function<void()> on_process_events_;
  int process_events_calls_ = 0;
  int paused_ms_ = 0;
};

}  // namespace platform
