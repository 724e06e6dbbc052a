// The main window among the other windows: its place on the screen and the order of its
// dialogs.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "browser/core/command_ids.h"
#include "browser/core/ui/command_binder.h"
#include "browser/shell/ui/bar_customize_dialog.h"
#include "browser/shell/ui/engine_settings_dialog.h"
#include "browser/shell/ui/support/form_fakes.h"
#include "browser/shell/ui/tform1.h"
#include "common/file_io.h"
#include "support/temp_dir.h"

namespace vorlane {
namespace {

class TForm1WindowTest : public ::testing::Test {
 protected:
  std::unique_ptr<testing_fakes::FormUnderTest> Start() {
    auto window = std::make_unique<testing_fakes::FormUnderTest>(fakes_, dir_.path());
    window->Start();
    window->form->activateWindow();
    QApplication::processEvents();
    return window;
  }

  testing_support::TempDir dir_;
  testing_fakes::ModelFakes fakes_;
};

TEST_F(TForm1WindowTest, StoredGeometryBeyondTheScreenOpensOnIt) {
  ASSERT_TRUE(common::WriteFileAtomic(dir_ / "Vn_set1.ini",
                                      "[Form]\r\nWidth=9000\r\nHeight=700\r\nLeft=-3000\r\n"
                                      "Top=100\r\n"));
  auto window = Start();
  TForm1* form = window->form.get();
  // The size was fitted before the window had a frame: the frame may stick out, the inside
  // may not.
  const QRect frame = form->frameGeometry();
  const QRect inside = form->geometry();
  const QRect area = QApplication::primaryScreen()->availableGeometry().marginsAdded(
      {inside.left() - frame.left(), inside.top() - frame.top(), frame.right() - inside.right(),
       frame.bottom() - inside.bottom()});
  EXPECT_TRUE(area.contains(inside)) << inside.x() << "," << inside.width();
  EXPECT_EQ(form->height(), 700);
  form->close();
}

TEST_F(TForm1WindowTest, ModalDialogOpensInFrontOfTheOpenCustomisationDialog) {
  auto window = Start();
  TForm1* form = window->form.get();
  form->Binder().Action(cmd::kCustomizeBars)->trigger();  // バーカスタマイズ, modeless
  auto* customize = form->findChild<BarCustomizeDialog*>();
  ASSERT_TRUE(customize);
  EXPECT_FALSE(customize->windowFlags() & Qt::WindowStaysOnTopHint);
  customize->activateWindow();
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == customize; }, 5000));

  // IE設定 while the customisation dialog is in front: modal, owned by that dialog.
  bool engine_settings = false;
  QWidget* owner = nullptr;
  bool stays_on_top = true;
  QTimer::singleShot(0, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal) {
      engine_settings = qobject_cast<EngineSettingsDialog*>(modal) != nullptr;
      owner = modal->parentWidget();
      stays_on_top = false;
      for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && w != modal && (w->windowFlags() & Qt::WindowStaysOnTopHint))
          stays_on_top = true;
      }
      modal->close();
    }
    // Whatever happened, nothing may be left waiting for an answer.
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* d = qobject_cast<EngineSettingsDialog*>(w)) d->reject();
    }
  });
  form->Binder().Action(cmd::kEngineSettings)->trigger();
  EXPECT_TRUE(engine_settings);
  EXPECT_EQ(owner, customize);
  EXPECT_FALSE(stays_on_top);
  customize->close();
  form->close();
}

}  // namespace
}  // namespace vorlane
