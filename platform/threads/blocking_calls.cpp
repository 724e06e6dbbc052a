#include "platform/threads/blocking_calls.h"

namespace platform {
namespace {

// Moves from kQueued to kRunning to kDone, or from kQueued to kDropped, and never back.
enum class CallState { kQueued, kRunning, kDone, kDropped };

}  // namespace

// One call's wait object, shared by its caller and its queued task.
struct BlockingCalls::Pending {
  explicit Pending(const std::function<void()>& call) : fn(call) {}
  const std::function<void()>& fn;  // the caller's; only touched while the caller waits
  std::mutex mutex;
  std::condition_variable changed;
  CallState state = CallState::kQueued;  // guarded by mutex
  bool released = false;                 // the shutdown has begun; guarded by mutex
};

BlockingCalls::BlockingCalls() : shared_(std::make_shared<Shared>()) {}

bool BlockingCalls::Call(const std::function<void()>& fn, const PostFn& post) {
  // A copy: a caller released by the shutdown may return after this object has gone.
  const std::shared_ptr<Shared> shared = shared_;
  auto pending = std::make_shared<Pending>(fn);
  {
    // Registered before it is posted, so a shutdown that begins from here on releases it.
    std::lock_guard lock(shared->mutex);
    if (shared->shutdown) return false;
    shared->waiting.insert(pending);
  }
  post([pending] {
    {
      std::lock_guard lock(pending->mutex);
      if (pending->state != CallState::kQueued) return;  // the caller has gone
      pending->state = CallState::kRunning;
    }
    struct MarkDone {
      Pending& pending;
      ~MarkDone() {
        {
          std::lock_guard lock(pending.mutex);
          pending.state = CallState::kDone;
        }
        pending.changed.notify_one();
      }
    } done{*pending};
    pending->fn();
  });
  bool ran = false;
  {
    std::unique_lock lock(pending->mutex);
    pending->changed.wait(lock, [&] {
      return pending->state == CallState::kDone ||
             (pending->released && pending->state == CallState::kQueued);
    });
    ran = pending->state == CallState::kDone;
    if (!ran) pending->state = CallState::kDropped;
  }
  std::lock_guard lock(shared->mutex);
  shared->waiting.erase(pending);
  return ran;
}

void BlockingCalls::BeginShutdown() {
  std::lock_guard lock(shared_->mutex);
  shared_->shutdown = true;
  for (const std::shared_ptr<Pending>& pending : shared_->waiting) {
    {
      std::lock_guard call_lock(pending->mutex);
      pending->released = true;
    }
    pending->changed.notify_one();
  }
}

bool BlockingCalls::ShutdownBegun() const {
  std::lock_guard lock(shared_->mutex);
  return shared_->shutdown;
}

}  // namespace platform
