/*
 * Checks how a message call finds its parent window and how it answers when no box can be shown.
 * The first test clicks the box from inside its own modal wait; the second captures standard error
 * around the call.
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
  QWidget* owner = nullptr;
  // Queued before the call because Message blocks until the box is answered: the timer fires in
  // the box's own event loop, notes the parent and clicks No.
  QTimer::singleShot(0, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      owner = box->parentWidget();
      box->button(QMessageBox::No)->click();
    }
  });
  EXPECT_EQ(dialogs.Message(common::Sj("消去しますか"), MessageKind::kConfirmation,
                            DialogButtons::kYesNo, ""),
            DialogAnswer::kNo);
  EXPECT_EQ(owner, &tool);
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
  // The last argument of Message comes first, then a colon and a space, then the text as the plain
  // literal although it went in through common::Sj.
  EXPECT_EQ(said, "zarn: 保存できませんでした\n");
}

}  // namespace
}  // namespace platform
