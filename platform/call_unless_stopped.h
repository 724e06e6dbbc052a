#pragma once

#include <functional>

#include "platform/background_task.h"
#include "platform/ui_thread.h"

namespace platform {

// A worker's synchronised call that a stop request cuts short: `fn` is queued for the UI thread
// and the worker waits until it has run, or until its task is asked to stop before `fn` has
// started (then `fn` never runs). So the UI thread may stop and wait for a worker that is
// waiting for it, as a new list does, without the two waiting for each other. A function that
// has started is waited for, so it never outlives the caller's stack. True when `fn` ran.
// Worker threads only.
bool CallUnlessStopped(UiThread& ui, const StopToken& stop, const std::function<void()>& fn);

}  // namespace platform
