#pragma once

#include <utility>

namespace zarn {

// Runs `fn` and discards any exception it raises, as the window's application-wide handler
// discards every error of an event handler: the command ends where the error arose and
// nothing is shown. Returns false when an error was discarded. Any thread.
template <typename Fn>
bool RunDiscardingErrors(Fn&& fn) noexcept {
  try {
    std::forward<Fn>(fn)();
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace zarn
