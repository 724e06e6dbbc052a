// The main window with its page windows and list navigation, as vorlane builds them, walking
// a Top list of loopback pages on the real engine.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSpinBox>
#include <QWheelEvent>

#include "browser/core/command_ids.h"
#include "browser/core/ui/status_panels.h"
#include "browser/lists/ui/list_pane.h"
#include "browser/shell/ui/profile_engine_controls.h"
#include "browser/shell/ui/tform1.h"
#include "browser/shell/ui/window_parts.h"
#include "platform/fake/fake_system.h"
#include "platform/fake/scripted_dialogs.h"
#include "platform/qt/qt_clock.h"
#include "platform/qt/qt_ui_thread.h"
#include "platform/ui/support/loopback_server.h"
#include "platform/ui/support/mouse.h"
#include "platform/ui/support/wait_until.h"
#include "support/temp_dir.h"

namespace vorlane {
namespace {

using test_support::WaitUntil;

class ListWalkWindowTest : public ::testing::Test {
 protected:
  ListWalkWindowTest()
      : ui_(nullptr),
        window_({.home = home_.path(),
                 .working_dir = home_.path(),
                 .system = system_,
                 .dialogs = dialogs_,
                 .ui = ui_,
                 .engine = engine_,
                 .install_error_handler = {},
                 .arguments = {}}),
        parts_(window_, clock_, ui_, dialogs_) {
    for (int i = 0; i < 3; ++i) {
      const std::string n = std::to_string(i);
      server_.Serve("/p" + n + ".html", "<html><head><title>Page " + n +
                                            "</title></head><body><a href='/x'>link " + n +
                                            "</a></body></html>");
    }
    window_.FormCreate();  // offline: the first window opens about:blank
    window_.resize(1200, 850);
    window_.show();
    window_.activateWindow();  // the shortcuts act in the active window
    EXPECT_TRUE(WaitUntil([&] { return window_.isActiveWindow(); }));
    EXPECT_TRUE(WaitUntil([&] { return parts_.pages->Windows().TabCount() == 1; }));
  }
  ~ListWalkWindowTest() override {
    window_.FormDestroy();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  void FillTop(int rows) {
    TopListFill& fill = window_.TopFill();
    fill.AddList3start();
    for (int i = 0; i < rows; ++i) {
      const std::string n = std::to_string(i);
      fill.AddList3({0, server_.Url("/p" + n + ".html"), "", "", "", 0, "Page " + n});
    }
    fill.AddList3end();
  }
  std::string Location() { return parts_.pages->Windows().Tab(0).View().LocationUrl(); }
  bool Shows(int row) {
    return Location() == server_.Url("/p" + std::to_string(row) + ".html") &&
           !parts_.pages->Windows().Tab(0).View().Busy();
  }

  testing_support::TempDir home_;
  test_support::LoopbackServer server_;
  platform::FakeSystem system_;
  platform::ScriptedDialogs dialogs_;
  platform::QtUiThread ui_;
  platform::QtClock clock_;
  ProfileEngineControls engine_;
  TForm1 window_;
  WindowParts parts_;
};

TEST_F(ListWalkWindowTest, CtrlEWheelAndSlideShowWalkTheTopList) {
  QMdiSubWindow* sub = window_.MdiArea()->subWindowList().value(0);
  ASSERT_NE(sub, nullptr);
  EXPECT_TRUE(WaitUntil([&] { return sub->isMaximized(); }));

  FillTop(3);
  ASSERT_TRUE(window_.Commands().Enabled(cmd::kListForward));
  QKeyEvent ctrl_e(QEvent::KeyPress, Qt::Key_E, Qt::ControlModifier);
  QKeyEvent ctrl_e_up(QEvent::KeyRelease, Qt::Key_E, Qt::ControlModifier);
  QWidget* top = window_.Lists1().TopView();
  top->setFocus();
  QCoreApplication::sendEvent(top, &ctrl_e);
  QCoreApplication::sendEvent(top, &ctrl_e_up);
  ASSERT_TRUE(WaitUntil([&] { return Shows(1); })) << Location();
  EXPECT_EQ(window_.Lists().top.Selected(), 1u);

  QWidget* viewport = window_.Lists1().TopView()->viewport();
  const QPointF at(20, 20);
  QWheelEvent wheel_up(at, viewport->mapToGlobal(at), {}, QPoint(0, 120), Qt::NoButton,
                       Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(viewport, &wheel_up);
  ASSERT_TRUE(WaitUntil([&] { return Shows(0); })) << Location();

  window_.findChild<QSpinBox*>("SpinEdit1")->setValue(1);
  window_.Commands().SetChecked(cmd::kSlideShow, true);
  window_.Commands().Execute(cmd::kSlideShow);
  EXPECT_FALSE(window_.Commands().Enabled(cmd::kEditMode));
  ASSERT_TRUE(WaitUntil([&] { return Shows(1); }, 5000)) << Location();
  ASSERT_TRUE(WaitUntil([&] { return Shows(2); }, 5000)) << Location();
  window_.Commands().SetChecked(cmd::kSlideShow, false);
  window_.Commands().Execute(cmd::kSlideShow);
  EXPECT_EQ(server_.Count("/p2.html"), 1);
  EXPECT_EQ(parts_.pages->Windows().TabCount(), 1);

  // The page actions are on again once the page is complete.
  EXPECT_TRUE(WaitUntil([&] {
    return window_.Commands().Enabled(cmd::kHarvestLinks) &&
           window_.Commands().Enabled(cmd::kSavePage);
  }));

  // The link under the pointer shows in status panel 4.
  auto* frame = static_cast<QMdiSubWindow*>(sub);
  QWidget* input = frame->widget()->focusProxy();
  ASSERT_NE(input, nullptr);
  ASSERT_TRUE(test_support::HoverUntil(input, QPoint(20, 15), [&] {
    return window_.StatusBar1()->Model().Text(4) == server_.Url("/x");
  }));

  const char* shot = std::getenv("VORLANE_TEST_SHOT");
  if (shot) window_.grab().save(QString::fromLocal8Bit(shot));
}

}  // namespace
}  // namespace vorlane
