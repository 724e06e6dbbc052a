#include "platform/call_unless_stopped.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/fake/manual_ui_thread.h"

namespace platform {
namespace {

using namespace std::chrono_literals;

TEST(CallUnlessStoppedTest, RunsOnTheUiThreadOrGivesUpWhenTheWorkerIsStopped) {
  ManualUiThread ui;
  std::atomic<int> ran = 0;
  std::atomic<int> returned_true = 0;
  std::atomic<bool> first_done = false;
  std::atomic<bool> second_may_start = false;
  BackgroundTask task("worker", [&](const StopToken& stop) {
    if (CallUnlessStopped(ui, stop, [&] { ++ran; })) ++returned_true;
    first_done = true;
    // Not before the first RunPending has returned, which would otherwise run this call too.
    while (!second_may_start) std::this_thread::yield();
    // The second call waits for a UI thread that is busy stopping this worker.
    if (CallUnlessStopped(ui, stop, [&] { ++ran; })) ++returned_true;
  });
  ASSERT_TRUE(ui.WaitForPending(30s));
  ui.RunPending();
  while (!first_done) ui.WaitForPending(10ms);
  second_may_start = true;
  ASSERT_TRUE(ui.WaitForPending(30s));
  // The UI thread waits for the worker without running its queue: the stop releases it.
  EXPECT_TRUE(task.StopAndWait(std::chrono::steady_clock::now() + 30s));
  ui.RunPending();  // the abandoned call never runs
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(returned_true, 1);
}

}  // namespace
}  // namespace platform
