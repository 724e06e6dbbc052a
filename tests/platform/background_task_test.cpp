#include "platform/background_task.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <iostream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace platform {
namespace {

using namespace std::chrono_literals;

Deadline Soon() { return std::chrono::steady_clock::now() + 50ms; }
// Long enough for any worker that does end; the wait returns as soon as it has.
Deadline Generous() { return std::chrono::steady_clock::now() + 30s; }

// A worker that ignores stop requests until the test releases it, and then writes into the
// state it shares with the test: the shape of a worker stuck in a long transfer.
struct LateWorker {
  struct Shared {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::promise<void> finished;
    std::atomic<bool> saw_stop{false};
  };
  std::shared_ptr<Shared> shared = std::make_shared<Shared>();
  std::future<void> finished = shared->finished.get_future();

  BackgroundTask::Body Body() {
    return [shared = shared](const StopToken& stop) {
      shared->released.wait();
      shared->saw_stop = stop.StopRequested();
      shared->finished.set_value();
    };
  }
  // Lets the worker end and waits (bounded) until it has.
  bool ReleaseAndJoin() {
    shared->release.set_value();
    return finished.wait_for(30s) == std::future_status::ready;
  }
};

TEST(BackgroundTaskTest, AWorkerThatHonoursTheStopEndsBeforeTheDeadline) {
  BackgroundTask task("prefetch", [](const StopToken& stop) {
    while (!stop.StopRequested()) stop.WaitUnlessStopped(1ms);
  });
  EXPECT_TRUE(task.StopAndWait(Generous()));
  EXPECT_TRUE(task.Ended());
}

TEST(BackgroundTaskTest, AStopRequestCutsALongWaitShort) {
  std::atomic<bool> waited_whole{true};
  BackgroundTask task("tempo", [&](const StopToken& stop) {
    waited_whole = stop.WaitUnlessStopped(std::chrono::hours(1));
  });
  ASSERT_TRUE(task.StopAndWait(Generous()));
  EXPECT_FALSE(waited_whole);
}

TEST(BackgroundTaskTest, AFailingBodyEndsItsWorkerOnly) {
  BackgroundTask task("failing", [](const StopToken&) { throw std::runtime_error("broken"); });
  EXPECT_TRUE(task.StopAndWait(Generous()));
}

TEST(BackgroundTaskTest, AWorkerPastTheDeadlineIsReportedAndOutlivesItsHandleSafely) {
  LateWorker late;
  {
    BackgroundTask task("stuck", late.Body());
    EXPECT_FALSE(task.StopAndWait(Soon()));
    EXPECT_FALSE(task.Ended());
  }  // the handle goes while its worker still runs
  ASSERT_TRUE(late.ReleaseAndJoin());
  EXPECT_TRUE(late.shared->saw_stop);
}

TEST(BackgroundTasksTest, StopAllReportsOnlyTheWorkersThatDidNotEnd) {
  LateWorker late;
  LateWorker never;
  {
    BackgroundTasks tasks;
    tasks.Start("harvest", [](const StopToken& stop) { stop.WaitUnlessStopped(1h); });
    tasks.Start("late", late.Body());
    tasks.Start("probe", [](const StopToken&) {});
    tasks.Start("never", never.Body());

    EXPECT_EQ(tasks.StopAll(Soon()), (std::vector<std::string>{"late", "never"}));
    EXPECT_EQ(tasks.Size(), 2u);
    ASSERT_TRUE(late.ReleaseAndJoin());
  }  // the registry goes while one worker still runs
  ASSERT_TRUE(never.ReleaseAndJoin());
  EXPECT_TRUE(never.shared->saw_stop);
}

TEST(BackgroundTasksTest, AStragglerStaysRegisteredUntilALaterStopFindsItEnded) {
  LateWorker late;
  BackgroundTasks tasks;
  tasks.Start("late", late.Body());
  ASSERT_EQ(tasks.StopAll(Soon()), std::vector<std::string>{"late"});
  ASSERT_TRUE(late.ReleaseAndJoin());
  EXPECT_EQ(tasks.StopAll(Generous()), std::vector<std::string>{});
  EXPECT_EQ(tasks.Size(), 0u);
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

TEST(BackgroundTasksTest, RemoveEndedDropsOnlyTheTasksThatHaveReturned) {
  LateWorker running;
  BackgroundTasks tasks;
  BackgroundTask& done = tasks.Start("done", [](const StopToken&) {});
  tasks.Start("running", running.Body());
  const Deadline deadline = Generous();
  while (!done.Ended() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
  ASSERT_TRUE(done.Ended());
  tasks.RemoveEnded();
  EXPECT_EQ(tasks.Size(), 1u);
  ASSERT_TRUE(running.ReleaseAndJoin());
}

TEST(EndAtOnceIfWorkersLeftTest, ReturnsWhenAllEndedAndEndsAtOnceNamingTheOthers) {
  std::ostringstream quiet;
  EndAtOnceIfWorkersLeft("zarn", {}, 0, quiet);
  EXPECT_EQ(quiet.str(), "");
  EXPECT_EXIT(EndAtOnceIfWorkersLeft("zarn", {"page worker"}, 4, std::cerr),
              ::testing::ExitedWithCode(4), "zarn: .*page worker");
}

}  // namespace
}  // namespace platform
