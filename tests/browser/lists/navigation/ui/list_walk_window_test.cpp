// The main window with its page windows and list navigation, as vorlane builds them, walking
// a Top list of loopback pages on the real engine.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSpinBox>
#include <QWebEngineProfile>
#include <QWheelEvent>

#include "browser/core/command_ids.h"
#include "browser/core/ui/status_panels.h"
#include "browser/lists/ui/list_pane.h"
#include "browser/pages/ui/page_windows_ui.h"
#include "browser/pages/ui/qt_page_frame.h"
#include "browser/shell/support/model_fakes.h"
#include "browser/shell/ui/profile_engine_controls.h"
#include "browser/shell/ui/tform1.h"
#include "browser/shell/vorlane_model.h"
#include "platform/core/curl_http_client.h"
#include "platform/fake/fake_history_store.h"
#include "platform/fake/fake_system.h"
#include "platform/fake/recording_shell.h"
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

// The fixture joins real parts (UI thread, clock, web engine, page frames, HTTP client) with fakes
// for the other services. Members are built in declaration order, so the model comes after
// everything it is handed, and the window comes last because it takes the model. Destruction runs
// the other way, window first. Keep this order when adding a member.
class ListWalkWindowTest : public ::testing::Test {
 protected:
  ListWalkWindowTest()
      : ui_(nullptr),
        frames_(nullptr),
        model_(fakes_.Services(home_.path(), {ui_, clock_, engine_, frames_, http_})),
        window_(model_, frames_, engine_) {
    // Pages /p0.html to /p2.html each carry their number in the title and one link to /x, which
    // the hover check at the end relies on.
    for (int i = 0; i < 3; ++i) {
      const std::string n = std::to_string(i);
      server_.Serve("/p" + n + ".html", "<html><head><title>Page " + n +
                                            "</title></head><body><a href='/x'>link " + n +
                                            "</a></body></html>");
    }
    model_.FormCreate();  // offline: the first window opens about:blank
    window_.resize(1200, 850);
    window_.show();
    window_.activateWindow();  // the shortcuts act in the active window
    // ASSERT macros return from the function and so cannot be used in a constructor. A timeout
    // here is recorded as a failure, but the test body still runs.
    EXPECT_TRUE(WaitUntil([&] { return window_.isActiveWindow(); }));
    EXPECT_TRUE(WaitUntil([&] { return model_.Pages().TabCount() == 1; }));
  }
  ~ListWalkWindowTest() override {
    model_.FormDestroy();
    // Objects given to deleteLater are freed here, while the window and the model still exist; the
    // members are destroyed only after this body ends.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // Only three pages are served, so a larger count would list addresses without a page. EndList
  // selects row 0, which is where the walk starts.
  void FillTop(int rows) {
    TopListFill& fill = model_.TopFill();
    fill.BeginList();
    for (int i = 0; i < rows; ++i) {
      const std::string n = std::to_string(i);
      fill.AddRow({0, server_.Url("/p" + n + ".html"), "", "", "", 0, "Page " + n});
    }
    fill.EndList();
  }
  std::string Location() { return model_.Pages().Tab(0).View().LocationUrl(); }
  // The address alone could match while the page is still loading, so the view must also be idle.
  bool Shows(int row) {
    return Location() == server_.Url("/p" + std::to_string(row) + ".html") &&
           !model_.Pages().Tab(0).View().Busy();
  }

  testing_support::TempDir home_;
  test_support::LoopbackServer server_;
  testing_fakes::ModelFakes fakes_;  // every service but the real window parts below
  platform::QtUiThread ui_;
  platform::QtClock clock_;
  ProfileEngineControls engine_{*QWebEngineProfile::defaultProfile()};
  QtPageFrameFactory frames_;
  platform::CurlHttpClientFactory http_;
  VorlaneModel model_;
  TForm1 window_;
};

TEST_F(ListWalkWindowTest, CtrlEWheelAndSlideShowWalkTheTopList) {
  // value(0) gives null for an empty list, so a missing subwindow fails the assertion below
  // instead of being dereferenced.
  QMdiSubWindow* sub = window_.MdiArea()->subWindowList().value(0);
  ASSERT_NE(sub, nullptr);
  EXPECT_TRUE(WaitUntil([&] { return sub->isMaximized(); }));

  FillTop(3);
  ASSERT_TRUE(model_.Commands().Enabled(cmd::kListForward));
  // sendEvent delivers at once and does not take ownership, so the events can live on the stack.
  QKeyEvent ctrl_e(QEvent::KeyPress, Qt::Key_E, Qt::ControlModifier);
  QKeyEvent ctrl_e_up(QEvent::KeyRelease, Qt::Key_E, Qt::ControlModifier);
  QWidget* top = window_.Pane().TopView();
  top->setFocus();
  QCoreApplication::sendEvent(top, &ctrl_e);
  QCoreApplication::sendEvent(top, &ctrl_e_up);
  ASSERT_TRUE(WaitUntil([&] { return Shows(1); })) << Location();
  EXPECT_EQ(model_.Lists().top.Selected(), 1u);

  QWidget* viewport = window_.Pane().TopView()->viewport();
  const QPointF at(20, 20);
  // An angle delta of 120 is one notch of a common wheel, and positive means away from the user:
  // the selection goes from row 1 back to row 0.
  QWheelEvent wheel_up(at, viewport->mapToGlobal(at), {}, QPoint(0, 120), Qt::NoButton,
                       Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(viewport, &wheel_up);
  ASSERT_TRUE(WaitUntil([&] { return Shows(0); })) << Location();

  window_.findChild<QSpinBox*>("SpinEdit1")->setValue(1);
  // One command both starts and stops the slide show. The checked state tells it which, so it has
  // to be set before Execute, here and at the stop below.
  model_.Commands().SetChecked(cmd::kSlideShow, true);
  model_.Commands().Execute(cmd::kSlideShow);
  EXPECT_FALSE(model_.Commands().Enabled(cmd::kEditMode));
  // The show starts at row 0, so row 1 must be seen before row 2.
  ASSERT_TRUE(WaitUntil([&] { return Shows(1); }, 5000)) << Location();
  ASSERT_TRUE(WaitUntil([&] { return Shows(2); }, 5000)) << Location();
  model_.Commands().SetChecked(cmd::kSlideShow, false);
  model_.Commands().Execute(cmd::kSlideShow);
  EXPECT_EQ(server_.Count("/p2.html"), 1);
  // The whole walk reused the first page window.
  EXPECT_EQ(model_.Pages().TabCount(), 1);

  // The page actions are on again once the page is complete.
  EXPECT_TRUE(WaitUntil([&] {
    return model_.Commands().Enabled(cmd::kHarvestLinks) &&
           model_.Commands().Enabled(cmd::kSavePage);
  }));

  // The link under the pointer shows in status panel 4.
  auto* frame = static_cast<QMdiSubWindow*>(sub);
  // The web engine takes mouse input in an inner widget, which is reached through the focus proxy
  // of the subwindow's widget.
  QWidget* input = frame->widget()->focusProxy();
  ASSERT_NE(input, nullptr);
  ASSERT_TRUE(test_support::HoverUntil(input, QPoint(20, 15), [&] {
    return window_.StatusBar1()->Model().Text(4) == server_.Url("/x");
  }));

  // With the variable unset no picture is taken; otherwise its value is the path the window's
  // image is saved to.
  const char* shot = std::getenv("VORLANE_TEST_SHOT");
  if (shot) window_.grab().save(QString::fromLocal8Bit(shot));
}

}  // namespace
}  // namespace vorlane
