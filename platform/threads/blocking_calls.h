#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_set>

namespace platform {

// The synchronised calls of a UiThread implementation: a caller on another thread hands its
// function to the UI thread's queue (through `post`) and waits until it has run, or until the
// shutdown has begun and the function has not started yet. A function that has started is
// always waited for, so it never outlives the caller's stack. The queued task holds shared state
// only, so it may run, or be dropped, after this object is gone. Each pending call has a wait
// object of its own: a finished call wakes its caller alone (with fifteen workers waiting, one
// shared broadcast woke all of them for every call); only the shutdown wakes every caller.
// Any thread.
class BlockingCalls {
 public:
  using PostFn = std::function<void(std::function<void()> task)>;

  BlockingCalls();
  // Posts `fn` and waits. True when it ran; false at once when the shutdown has begun, or when
  // it begins before `fn` has started.
  [[nodiscard]] bool Call(const std::function<void()>& fn, const PostFn& post);
  // From now on no call waits: waiting callers whose function has not started are released.
  void BeginShutdown();
  bool ShutdownBegun() const;

  struct Pending;

 private:
  struct Shared {
    mutable std::mutex mutex;
    bool shutdown = false;                                 // guarded by mutex
    std::unordered_set<std::shared_ptr<Pending>> waiting;  // guarded by mutex
  };
  std::shared_ptr<Shared> shared_;
};

}  // namespace platform
