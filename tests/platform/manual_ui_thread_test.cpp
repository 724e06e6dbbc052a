#include "platform/fake/manual_ui_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <optional>
#include <thread>

namespace platform {
namespace {

using namespace std::chrono_literals;

// A worker thread that makes one synchronised call and reports what Call() returned.
class CallingWorker {
 public:
  CallingWorker(UiThread& ui, std::function<void()> fn)
      : result_(std::async(std::launch::async, [&ui, fn = std::move(fn)] { return ui.Call(fn); })) {
  }
  // Bounded wait for the worker's return; nullopt while it is still blocked.
  std::optional<bool> Result() {
    if (result_.wait_for(30s) != std::future_status::ready) return std::nullopt;
    return result_.get();
  }

 private:
  std::future<bool> result_;
};

TEST(ManualUiThreadTest, ACallFromAWorkerWaitsUntilTheTestRunsItOnTheUiThread) {
  ManualUiThread ui;
  std::thread::id ran_on;
  CallingWorker worker(ui, [&] { ran_on = std::this_thread::get_id(); });
  ASSERT_TRUE(ui.WaitForPending(30s));
  EXPECT_EQ(ran_on, std::thread::id());  // nothing runs behind the test's back
  ui.RunPending();
  EXPECT_EQ(worker.Result(), true);
  EXPECT_EQ(ran_on, std::this_thread::get_id());
}

TEST(ManualUiThreadTest, TheShutdownReleasesAWaitingWorkerAndItsCallNeverRuns) {
  ManualUiThread ui;
  bool ran = false;
  CallingWorker worker(ui, [&] { ran = true; });
  ASSERT_TRUE(ui.WaitForPending(30s));
  ui.BeginShutdown();
  EXPECT_EQ(worker.Result(), false);
  ui.RunPending();  // the queued call finds its caller gone
  EXPECT_FALSE(ran);
  EXPECT_EQ(CallingWorker(ui, [&] { ran = true; }).Result(), false);
  EXPECT_FALSE(ui.HasPending());
}

TEST(ManualUiThreadTest, ACallAlreadyRunningWhenTheShutdownBeginsIsWaitedFor) {
  ManualUiThread ui;
  bool finished = false;
  CallingWorker worker(ui, [&] {
    ui.BeginShutdown();  // e.g. the window closes from an event this call lets run
    finished = true;
  });
  ASSERT_TRUE(ui.WaitForPending(30s));
  ui.RunPending();
  EXPECT_EQ(worker.Result(), true);
  EXPECT_TRUE(finished);
}

TEST(ManualUiThreadTest, APauseRunsNothingAndLettingEventsRunRunsTheScriptedStepFirst) {
  ManualUiThread ui;
  std::vector<std::string> order;
  ui.Post([&] { order.push_back("posted"); });
  ui.Pause(5);
  EXPECT_EQ(ui.paused_ms(), 5);
  EXPECT_TRUE(order.empty());
  EXPECT_TRUE(ui.Call([&] { order.push_back("called"); }));  // the UI thread's own call
  ui.SetOnProcessEvents([&] { order.push_back("step"); });
  ui.ProcessEvents();
  EXPECT_EQ(order, (std::vector<std::string>{"called", "step", "posted"}));
}

}  // namespace
}  // namespace platform
