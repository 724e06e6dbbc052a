#pragma once

#include <utility>

#include "platform/failure_log.h"

namespace zarn {

// Runs `fn` and discards any exception it raises, as the window's application-wide handler
// discards every error of an event handler: the command ends where the error arose and
// nothing is shown. The error is written to `log` (standard error when null). Returns false
// when an error was discarded. Any thread.
template <typename Fn>
bool RunDiscardingErrors(platform::FailureLog* log, Fn&& fn) noexcept {
  try {
    std::forward<Fn>(fn)();
    return true;
  } catch (...) {
    platform::WriteFailure(log, "event handler", platform::CurrentExceptionText());
    return false;
  }
}

template <typename Fn>
bool RunDiscardingErrors(Fn&& fn) noexcept {
  return RunDiscardingErrors(nullptr, std::forward<Fn>(fn));
}

}  // namespace zarn
