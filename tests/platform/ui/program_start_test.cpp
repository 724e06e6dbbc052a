#include "platform/qt/program_start.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <QCloseEvent>
#include <QDeadlineTimer>
#include <QMainWindow>
#include <QTest>

namespace platform {
namespace {

class CountingWindow : public QMainWindow {
 public:
  int closes = 0;

 protected:
  void closeEvent(QCloseEvent* e) override {
    ++closes;
    QMainWindow::closeEvent(e);
  }
};

TEST(CloseOnTerminationSignalsTest, EachSignalClosesTheWindowLikeItsCloseBox) {
  CountingWindow window;
  CloseOnTerminationSignals(&window);
  int expected = 0;
  for (int s : {SIGTERM, SIGINT, SIGHUP}) {
    window.show();
    ASSERT_EQ(::raise(s), 0);
    ++expected;
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.closes == expected; }, 5000)) << s;
    EXPECT_FALSE(window.isVisible());
  }
}

}  // namespace
}  // namespace platform
