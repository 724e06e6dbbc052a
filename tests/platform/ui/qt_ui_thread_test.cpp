#include "platform/qt/qt_ui_thread.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <QThread>
#include <atomic>
#include <thread>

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
  ui.Call([&] { ++calls; });
  EXPECT_EQ(calls, 1);
  ui.Post([&] { ++calls; });
  EXPECT_EQ(calls, 1);
  ui.ProcessEvents();
  EXPECT_EQ(calls, 2);
  ui.Post([&] { ++calls; });
  ui.Pause(2);  // a pause lets pending events run
  EXPECT_EQ(calls, 3);
}

TEST(QtClockTest, TimerFiresOnTheEventLoopUntilDisabled) {
  QtClock clock;
  auto timer = clock.CreateTimer();
  int fired = 0;
  timer->SetCallback([&] {
    if (++fired == 3) timer->SetEnabled(false);
  });
  timer->SetInterval(5);
  EXPECT_FALSE(timer->Enabled());
  timer->SetEnabled(true);
  EXPECT_TRUE(QTest::qWaitFor([&] { return fired == 3; }, 5000));
  EXPECT_FALSE(timer->Enabled());
  EXPECT_GE(clock.NowMs(), 10);
}

}  // namespace
}  // namespace platform
