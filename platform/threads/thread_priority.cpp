#include "platform/thread_priority.h"

#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>

namespace platform {

void LowerCurrentThreadPriority(int nice) {
  // A thread started by a lowered one inherits its policy: back to time sharing first.
  int policy = 0;
  sched_param param{};
  if (pthread_getschedparam(pthread_self(), &policy, &param) == 0 && policy != SCHED_OTHER) {
    param.sched_priority = 0;
    pthread_setschedparam(pthread_self(), SCHED_OTHER, &param);
  }
  // On Linux a nice value set for a thread id applies to that thread alone.
  const id_t self = static_cast<id_t>(gettid());
  const int wanted = std::clamp(nice, 0, 19);
  if (getpriority(PRIO_PROCESS, self) < wanted) setpriority(PRIO_PROCESS, self, wanted);
}

}  // namespace platform
