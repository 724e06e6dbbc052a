#pragma once

namespace platform {

// Puts the calling thread at the lowest scheduling priority the system grants without
// privileges (on Linux the idle policy, else the highest nice value for this thread only).
// Failures are ignored: the thread then runs at its normal priority. Any thread, for itself.
void LowerCurrentThreadPriority();

}  // namespace platform
