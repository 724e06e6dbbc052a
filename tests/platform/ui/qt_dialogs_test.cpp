/*
 * Runs the message call both ways: as a modal box that a queued callback inspects and answers, and
 * as a line on standard error under the offscreen platform. Message returns only with an answer,
 * so whatever has to happen while the box is open must be queued beforehand.
 */
#include "platform/qt/qt_dialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <string>

#include "common/sj.h"

namespace platform {
namespace {

TEST(QtDialogsTest, BoxBelongsToTheWindowInFront) {
  QMainWindow main_window;
  main_window.show();
  QDialog tool(&main_window);  // a modeless dialog the user works in
  tool.show();
  tool.activateWindow();
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &tool; }, 5000));

  QtDialogs dialogs(&main_window);
  // Both start values differ from the expected ones, so the checks fail if the callback finds no
  // box.
  QWidget* owner = nullptr;
  Qt::TextFormat format = Qt::AutoText;
  // The zero timer fires inside the box's own event loop, when the box is the active modal widget;
  // without the click Message would keep waiting.
  QTimer::singleShot(0, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      owner = box->parentWidget();
      format = box->textFormat();
      if (const char* folder = std::getenv("VORLANE_SHOT_DIR")) {
        box->grab().save(QString("%1/message_box.png").arg(folder));
      }
      box->button(QMessageBox::No)->click();
    }
  });
  // A message naming a page's title shows it as text.
  EXPECT_EQ(dialogs.Message(common::Sj("<b>消去</b>しますか"), MessageKind::kConfirmation,
                            DialogButtons::kYesNo, ""),
            DialogAnswer::kNo);
  EXPECT_EQ(owner, &tool);
  EXPECT_EQ(format, Qt::PlainText);
}

TEST(QtDialogsTest, NoticeWithoutADisplayGoesToStandardError) {
  ASSERT_EQ(QGuiApplication::platformName(), "offscreen");
  QtDialogs dialogs(nullptr);
  ::testing::internal::CaptureStderr();
  // Answered at once: no box waits for an answer nobody can give.
  EXPECT_EQ(dialogs.Message(common::Sj("保存できませんでした"), MessageKind::kError,
                            DialogButtons::kOk, "zarn"),
            DialogAnswer::kOk);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(said, "zarn: 保存できませんでした\n");
}

}  // namespace
}  // namespace platform
