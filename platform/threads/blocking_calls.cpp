/*
 * Passes a function to a queue and puts the caller to sleep on one condition variable shared by
 * all calls of the object. Each call has its own heap state, held by both the caller and the
 * queued task, so either may finish first. The shared mutex settles whether the task starts or the
 * shutdown drops it.
 */
#include "platform/threads/blocking_calls.h"

namespace platform {
namespace {

// Moves from kQueued to kRunning to kDone, or from kQueued to kDropped, and never back.
enum class CallState { kQueued, kRunning, kDone, kDropped };

}  // namespace

BlockingCalls::BlockingCalls() : shared_(std::make_shared<Shared>()) {}

bool BlockingCalls::Call(const std::function<void()>& fn, const PostFn& post) {
  if (ShutdownBegun()) return false;
  // A copy: a caller released by the shutdown may return after this object has gone.
  const std::shared_ptr<Shared> shared = shared_;
  struct Pending {
    std::function<void()> fn;
    CallState state = CallState::kQueued;  // guarded by the shared mutex
  };
  auto pending = std::make_shared<Pending>(Pending{fn});
  post([shared, pending] {
    {
      std::lock_guard lock(shared->mutex);
      if (pending->state != CallState::kQueued) return;  // the caller has gone
      pending->state = CallState::kRunning;
    }
    // A destructor does this so that an exception unwinding out of `fn` also wakes the caller.
    struct MarkDone {
      Shared& shared;
      Pending& pending;
      ~MarkDone() {
        {
          std::lock_guard lock(shared.mutex);
          pending.state = CallState::kDone;
        }
        shared.changed.notify_all();
      }
    } done{*shared, *pending};
    pending->fn();
  });
  std::unique_lock lock(shared->mutex);
  shared->changed.wait(lock, [&] {
    // Also catches a shutdown that began after the check at the top.
    return pending->state == CallState::kDone ||
           (shared->shutdown && pending->state == CallState::kQueued);
  });
  if (pending->state == CallState::kDone) return true;
  // Tells a task still in the queue to return without running `fn`, whose captures may refer to
  // the caller's ended stack.
  pending->state = CallState::kDropped;
  return false;
}

void BlockingCalls::BeginShutdown() {
  {
    std::lock_guard lock(shared_->mutex);
    shared_->shutdown = true;
  }
  shared_->changed.notify_all();
}

bool BlockingCalls::ShutdownBegun() const {
  std::lock_guard lock(shared_->mutex);
  return shared_->shutdown;
}

}  // namespace platform
