#include "platform/qt/qt_ui_thread.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTest>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <future>
#include <thread>
#include <vector>

#include "platform/qt/qt_clock.h"

namespace platform {
namespace {

TEST(QtUiThreadTest, CallFromAWorkerRunsOnTheUiThreadAndWaits) {
  QObject context;
  QtUiThread ui(&context);
  QThread* ran_on = nullptr;
  std::atomic<bool> returned{false};
  std::thread worker([&] {
    ui.Call([&] { ran_on = QThread::currentThread(); });
    returned = true;  // only after the call has run
  });
  EXPECT_TRUE(QTest::qWaitFor([&] { return returned.load(); }, 5000));
  worker.join();
  EXPECT_EQ(ran_on, QCoreApplication::instance()->thread());
}

TEST(QtUiThreadTest, CallOnTheUiThreadRunsAtOncePostRunsLater) {
  QObject context;
  QtUiThread ui(&context);
  int calls = 0;
  EXPECT_TRUE(ui.Call([&] { ++calls; }));
  EXPECT_EQ(calls, 1);
  ui.Post([&] { ++calls; });
  EXPECT_EQ(calls, 1);
  ui.ProcessEvents();
  EXPECT_EQ(calls, 2);
  ui.Post([&] { ++calls; });
  ui.Pause(2);  // a pause runs no event
  EXPECT_EQ(calls, 2);
  ui.ProcessEvents();
  EXPECT_EQ(calls, 3);
}

TEST(QtUiThreadTest, AfterTheShutdownHasBegunAWorkersCallReturnsWithoutRunning) {
  QObject context;
  QtUiThread ui(&context);
  bool ran = false;
  // The worker may be waiting in its call or not have called yet: either way it is let go.
  auto waiting = std::async(std::launch::async, [&] { return ui.Call([&] { ran = true; }); });
  ui.BeginShutdown();
  ASSERT_EQ(waiting.wait_for(std::chrono::seconds(30)), std::future_status::ready);
  EXPECT_FALSE(waiting.get());
  auto later = std::async(std::launch::async, [&] { return ui.Call([&] { ran = true; }); });
  ASSERT_EQ(later.wait_for(std::chrono::seconds(30)), std::future_status::ready);
  EXPECT_FALSE(later.get());
  ui.ProcessEvents();
  EXPECT_FALSE(ran);
  EXPECT_TRUE(ui.Call([&] { ran = true; }));  // the UI thread's own call still runs
}

// A long list fill lets events through after every row; they run only now and then, so that a
// list of thousands of rows is not repainted thousands of times, yet a posted call (a click on
// another list, a close) still arrives within a moment.
TEST(QtUiThreadTest, EventsLetThroughAfterEveryRowRunOnlyNowAndThen) {
  QObject context;
  QtUiThread ui(&context);
  int ran = 0;
  ui.ProcessEvents();
  ui.Post([&] { ++ran; });
  int calls = 0;
  const QDeadlineTimer deadline(10000);
  while (ran == 0 && !deadline.hasExpired()) {
    ui.ProcessEventsNowAndThen();
    ++calls;
  }
  EXPECT_EQ(ran, 1);
  EXPECT_GT(calls, 1);  // the calls right after the last run let nothing through
}

TEST(QtClockTest, TimerFiresOnTheEventLoopUntilDisabled) {
  QtClock clock;
  auto timer = clock.CreateTimer();
  int fired = 0;
  std::vector<std::int64_t> stamps;
  timer->SetCallback([&] {
    stamps.push_back(clock.NowMs());
    if (++fired == 3) timer->SetEnabled(false);
  });
  timer->SetInterval(5);
  EXPECT_FALSE(timer->Enabled());
  timer->SetEnabled(true);
  EXPECT_TRUE(QTest::qWaitFor([&] { return fired == 3; }, 5000));
  EXPECT_FALSE(timer->Enabled());
  EXPECT_TRUE(std::is_sorted(stamps.begin(), stamps.end()));  // the clock never runs back
  // A later timer of four intervals fires; the disabled one does not fire again meanwhile.
  auto later = clock.CreateTimer();
  bool later_fired = false;
  later->SetCallback([&] {
    later_fired = true;
    later->SetEnabled(false);
  });
  later->SetInterval(20);
  later->SetEnabled(true);
  EXPECT_TRUE(QTest::qWaitFor([&] { return later_fired; }, 5000));
  EXPECT_EQ(fired, 3);
}

}  // namespace
}  // namespace platform
