#pragma once

namespace platform {

// The nice value of the programs' worker threads: well below the window's and other programs'
// share when the machine is busy, yet never starved (the idle policy left workers waiting for
// seconds whenever anything else ran).
inline constexpr int kWorkerNice = 10;

// Puts the calling thread, and only it, under the normal time-sharing policy at nice value
// `nice` (0..19). A thread cannot raise its priority above what it has without privileges, so
// a lower value than the present one leaves it as it is. Failures are ignored: the thread then
// runs at its present priority. Any thread, for itself.
void LowerCurrentThreadPriority(int nice = kWorkerNice);

}  // namespace platform
