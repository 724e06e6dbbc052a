#pragma once

#include <functional>

namespace platform {

// Runs work on the UI thread. Call() may be used from any thread: it runs `fn` on the UI
// thread and returns when it has run (from the UI thread itself it runs `fn` at once). Post()
// queues `fn` and returns at once. ProcessEvents() lets pending UI events run and may only be
// called on the UI thread. The implementation owns nothing it is given beyond the call.
class UiThread {
 public:
  virtual ~UiThread() = default;
  virtual void Call(const std::function<void()>& fn) = 0;
  virtual void Post(std::function<void()> fn) = 0;
  virtual void ProcessEvents() = 0;
  // Lets pending events run for about `ms` milliseconds (the short pauses of list builds).
  virtual void Pause(int ms) = 0;
};

}  // namespace platform
