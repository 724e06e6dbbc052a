#pragma once

#include <functional>

namespace platform {

// The UI thread of a program.
//
// Call() runs `fn` on the UI thread and waits until it has run: from the UI thread itself it
// runs `fn` at once; from another thread it queues `fn` and blocks. Once BeginShutdown() has
// been called, a Call() from another thread returns false at once without running `fn`, and a
// caller still waiting for a function that has not started is released with false; a function
// that has started is waited for. So a worker never deadlocks with a UI thread that is joining
// it or whose event loop has ended. Any thread.
//
// Post() queues `fn` and returns at once; any thread. ProcessEvents() lets pending UI events
// run (queued calls and posts among them) and is the only call that does: whatever it runs
// may destroy objects of the caller, which re-checks them afterwards. Pause() waits without
// running any event. ProcessEvents, Pause and BeginShutdown are for the UI thread only.
// The implementation owns nothing it is given beyond the call.
class UiThread {
 public:
  virtual ~UiThread() = default;
  // True when `fn` ran.
  [[nodiscard]] virtual bool Call(const std::function<void()>& fn) = 0;
  virtual void Post(std::function<void()> fn) = 0;
  virtual void ProcessEvents() = 0;
  // The same for loops that let events run after every item of a long list: the events run
  // only when they last ran some time ago (about 50 ms), so that a list of thousands of rows
  // is not repainted after every row, while the window stays responsive and a stop reaches
  // the loop. UI thread only.
  virtual void ProcessEventsNowAndThen() { ProcessEvents(); }
  // Waits about `ms` milliseconds; no UI event runs meanwhile.
  virtual void Pause(int ms) = 0;
  // Called by the program as its shutdown starts, before it stops its workers.
  virtual void BeginShutdown() = 0;
};

}  // namespace platform
