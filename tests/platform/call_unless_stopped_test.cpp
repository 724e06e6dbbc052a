#include "platform/call_unless_stopped.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

#include "platform/fake/manual_ui_thread.h"

namespace platform {
namespace {

using namespace std::chrono_literals;

TEST(CallUnlessStoppedTest, RunsOnTheUiThreadOrGivesUpWhenTheWorkerIsStopped) {
  ManualUiThread ui;
  std::atomic<int> ran = 0;
  std::atomic<int> returned_true = 0;
  std::atomic<bool> first_done = false;
  BackgroundTask task("worker", [&](const StopToken& stop) {
    if (CallUnlessStopped(ui, stop, [&] { ++ran; })) ++returned_true;
    first_done = true;
    // The second call waits for a UI thread that is busy stopping this worker.
    if (CallUnlessStopped(ui, stop, [&] { ++ran; })) ++returned_true;
  });
  ASSERT_TRUE(ui.WaitForPending(30s));
  ui.RunPending();
  while (!first_done) ui.WaitForPending(10ms);
  ASSERT_TRUE(ui.WaitForPending(30s));
  // The UI thread waits for the worker without running its queue: the stop releases it.
  EXPECT_TRUE(task.StopAndWait(std::chrono::steady_clock::now() + 30s));
  ui.RunPending();  // the abandoned call never runs
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(returned_true, 1);
}

}  // namespace
}  // namespace platform
