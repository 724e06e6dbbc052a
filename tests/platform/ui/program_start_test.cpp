/*
 * Checks program start and stop against real process state: raised signals, an environment
 * variable, lock files in a temporary home and the working directory. A held lock decides how a
 * start ends: while another object holds the home's lock the start yields an exit code and a
 * message, and once that lock is released the same start succeeds and carries the lock itself.
 * That state belongs to the whole test process, so a change left behind would reach later tests.
 */
#include "platform/qt/program_start.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <QCloseEvent>
#include <QDeadlineTimer>
#include <QMainWindow>
#include <QTest>
#include <cstdlib>
#include <string>

#include "support/temp_dir.h"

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
  // Must come before the first raise, as the default action of these three signals would end the
  // test process.
  CloseOnTerminationSignals(&window);
  int expected = 0;
  for (int s : {SIGTERM, SIGINT, SIGHUP}) {
    // The previous round's close hid the window, so without showing it again the visibility check
    // below would prove nothing.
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
  // One of the two switches is already there, so the first call has only
  // --disable-background-networking to append and the second has nothing.
  setenv("QTWEBENGINE_CHROMIUM_FLAGS", "--user-flag --disable-component-update", 1);
  KeepWebEngineQuiet();
  KeepWebEngineQuiet();
  EXPECT_STREQ(getenv("QTWEBENGINE_CHROMIUM_FLAGS"),
               "--user-flag --disable-component-update --disable-background-networking");
  setenv("QTWEBENGINE_CHROMIUM_FLAGS", before.c_str(), 1);
}

TEST(HomeLockTest, OneHolderAtATimeAndNothingLeftWhenTheHolderGoes) {
  testing_support::TempDir home;
  const std::filesystem::path file = HomeLockFile(home.path(), "zarn");
  {
    HomeLock first = HomeLock::Acquire(file);
    EXPECT_EQ(first.state(), HomeLock::State::kHeld);
    // This failed attempt is destroyed at the end of the statement, and the next busy result shows
    // that its going did not free the first holder's lock.
    EXPECT_EQ(HomeLock::Acquire(file).state(), HomeLock::State::kBusy);
    HomeLock moved = std::move(first);  // still held by the moved-to object
    EXPECT_EQ(HomeLock::Acquire(file).state(), HomeLock::State::kBusy);
  }
  // The file stays, but the lock went with its holder, as it does when a process crashes.
  EXPECT_TRUE(std::filesystem::exists(file));
  // The temporary lets go at the end of this statement, which leaves the lock free for the next
  // holder.
  EXPECT_EQ(HomeLock::Acquire(file).state(), HomeLock::State::kHeld);
  // Another program's lock in the same home does not stand in the way.
  HomeLock zarn = HomeLock::Acquire(file);
  EXPECT_EQ(HomeLock::Acquire(HomeLockFile(home.path(), "vorlane")).state(),
            HomeLock::State::kHeld);
}

TEST(HomeLockTest, SecondStartOnAHomeInUseStopsWithAJapaneseMessage) {
  testing_support::TempDir home;
  const common::HomeRules rules{"vorlane", "VORLANE_HOME", "Vn_set1.ini"};
  HomeLock running = HomeLock::Acquire(HomeLockFile(home.path(), "vorlane"));
  ASSERT_EQ(running.state(), HomeLock::State::kHeld);
  const std::filesystem::path before = std::filesystem::current_path();

  ::testing::internal::CaptureStderr();
  ProgramStart start = PrepareProgram(
      rules, "Vorlane", ":/none",
      {"vorlane", "--home", QString::fromStdString(home.path().string()), "http://127.0.0.1/page"});
  const std::string said = ::testing::internal::GetCapturedStderr();
  ASSERT_TRUE(start.exit_code);
  EXPECT_NE(*start.exit_code, 0);
  EXPECT_EQ(std::filesystem::current_path(), before);  // the running instance's home untouched
  EXPECT_NE(said.find("すでに動いています"), std::string::npos) << said;
  EXPECT_NE(said.find(home.path().string()), std::string::npos) << said;
  EXPECT_NE(said.find("http://127.0.0.1/page"), std::string::npos) << said;

  // Once the first instance has ended, the home is free again.
  running = HomeLock();
  start = PrepareProgram(rules, "Vorlane", ":/none",
                         {"vorlane", "--home", QString::fromStdString(home.path().string())});
  EXPECT_FALSE(start.exit_code);
  EXPECT_EQ(start.lock.state(), HomeLock::State::kHeld);
  // Go back before the temporary home is removed, in case the successful start moved the process
  // into it.
  std::filesystem::current_path(before);
}

}  // namespace
}  // namespace platform
