/*
 * Starts a worker thread for each case, gives it a scheduling policy and nice value, and has it
 * lower itself through LowerCurrentThreadPriority. The worker reads its own state back, and the
 * main thread compares it after the join.
 */
#include "platform/thread_priority.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <thread>

namespace platform {
namespace {

// The defaults are no valid policy or nice value, so a reading that was never made cannot match.
struct Priority {
  int policy = -1;
  int nice = -100;
};

Priority OfThisThread() {
  Priority out;
  sched_param param{};
  pthread_getschedparam(pthread_self(), &out.policy, &param);
  // On Linux the nice value belongs to the thread, so the thread id is passed, not the process id.
  out.nice = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
  return out;
}

TEST(ThreadPriorityTest, AWorkerRunsTimeSharedAtAHighNiceValueAndOnlyItIsLowered) {
  const struct {
    const char* what;
    bool idle_before;  // the thread was started under the idle policy
    int nice_before;
    int asked;
    int nice_after;
  } cases[] = {
      {"a new worker", false, 0, kWorkerNice, kWorkerNice},
      {"one started by an idle thread", true, 0, kWorkerNice, kWorkerNice},
      {"one already lower stays so", false, 15, kWorkerNice, 15},
      {"values past the range", false, 0, 40, 19},
  };
  const int main_nice = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
  for (const auto& c : cases) {
    Priority seen;
    std::thread worker([&] {
      if (c.idle_before) {
        sched_param param{};
        pthread_setschedparam(pthread_self(), SCHED_IDLE, &param);
      }
      setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), c.nice_before);
      LowerCurrentThreadPriority(c.asked);
      seen = OfThisThread();
    });
    // The join also makes seen safe to read, as the worker has finished writing it.
    worker.join();
    EXPECT_EQ(seen.policy, SCHED_OTHER) << c.what;
    EXPECT_EQ(seen.nice, c.nice_after) << c.what;
  }
  // The main thread's value must be the one taken before the workers ran.
  EXPECT_EQ(getpriority(PRIO_PROCESS, static_cast<id_t>(gettid())), main_nice);
}

}  // namespace
}  // namespace platform
