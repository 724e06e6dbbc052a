/*
 * Runs a worker's function on the UI thread while the worker waits, and gives up if a stop is
 * requested before the function has started. The mutex of the shared call state decides the race:
 * either the task sets `started` first and the worker stays to the end, or the worker clears `fn`
 * first and the task does nothing.
 */
#include "platform/call_unless_stopped.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace platform {
namespace {

// How often a waiting worker looks at its stop request.
constexpr std::chrono::milliseconds kStopPoll{20};

struct PendingCall {
  std::mutex mutex;
  std::condition_variable changed;
  const std::function<void()>* fn = nullptr;  // the caller's; null once abandoned
  bool started = false;
  bool done = false;
};

}  // namespace

bool CallUnlessStopped(UiThread& ui, const StopToken& stop, const std::function<void()>& fn) {
  if (stop.StopRequested()) return false;
  auto pending = std::make_shared<PendingCall>();
  // Only a pointer is kept, so this function must not return while the task may still use it.
  pending->fn = &fn;
  ui.Post([pending] {
    const std::function<void()>* call = nullptr;
    {
      std::lock_guard lock(pending->mutex);
      if (!pending->fn) return;  // the worker stopped waiting
      pending->started = true;
      call = pending->fn;
    }
    (*call)();
    std::lock_guard lock(pending->mutex);
    pending->done = true;
    pending->changed.notify_all();
  });
  std::unique_lock lock(pending->mutex);
  while (!pending->done) {
    if (!pending->started && stop.StopRequested()) {
      pending->fn = nullptr;
      return false;
    }
    // A stop request does not signal `changed`, so the wait has to time out to notice one.
    pending->changed.wait_for(lock, kStopPoll);
  }
  return true;
}

}  // namespace platform
