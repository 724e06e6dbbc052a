#include "platform/qt/program_start.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <QCloseEvent>
#include <QDeadlineTimer>
#include <QMainWindow>
#include <QTest>
#include <cstdlib>
#include <string>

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

TEST(KeepWebEngineQuietTest, AddsTheQuietSwitchesOnceAndKeepsTheUsersOwn) {
  const char* saved = getenv("QTWEBENGINE_CHROMIUM_FLAGS");
  const std::string before = saved ? saved : "";
  setenv("QTWEBENGINE_CHROMIUM_FLAGS", "--user-flag --disable-component-update", 1);
  KeepWebEngineQuiet();
  KeepWebEngineQuiet();
  EXPECT_STREQ(getenv("QTWEBENGINE_CHROMIUM_FLAGS"),
               "--user-flag --disable-component-update --disable-background-networking");
  setenv("QTWEBENGINE_CHROMIUM_FLAGS", before.c_str(), 1);
}

}  // namespace
}  // namespace platform
