// The main window's input routing without the engine: drops, the wheel rules it adds to the
// lists' own, and the focus following the mouse.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QMimeData>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QUrl>
#include <QWheelEvent>

#include "browser/core/command_ids.h"
#include "browser/core/ui/command_binder.h"
#include "browser/lists/ui/list_pane.h"
#include "browser/shell/ui/support/form_fakes.h"
#include "browser/shell/ui/tform1.h"
#include "platform/ui/support/wait_until.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace vorlane {
namespace {

using test_support::WaitUntil;

// Runs the window on fake frames, with a short-lived folder as its home. The members are built in
// order: `window_` takes `fakes_` and the path of `home_`, and `form_` is a plain pointer into
// `window_`, so it must not be used once Quit has destroyed the form. The constructor activates
// the window because Qt gives keyboard focus only to widgets of an active window, and most tests
// here depend on focus.
class InputRoutingTest : public ::testing::Test {
 protected:
  InputRoutingTest() {
    window_.Start();
    form_->activateWindow();
    QApplication::processEvents();
  }
  ~InputRoutingTest() override { window_.Quit(); }

  UrlLists& Lists() { return window_.model.Lists(); }
  // Fills the Top list as a load would, between BeginList and EndList, with addresses numbered
  // from 0. The first row is selected afterwards, which the wheel test counts from.
  void FillTop(int rows) {
    TopListFill& fill = window_.model.TopFill();
    fill.BeginList();
    for (int i = 0; i < rows; ++i)
      fill.AddRow({.Url = "http://127.0.0.1/" + std::to_string(i), .FileName = "t"});
    fill.EndList();
  }
  // One wheel step over `widget`, down (towards the user) or up.
  void Wheel(QWidget* widget, bool down, Qt::MouseButtons buttons = Qt::NoButton) {
    // The time is static and grows by 20 with each call, so no two wheel events of a run carry the
    // same timestamp, even across tests.
    static quint64 time = 1000;
    const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
    // 120 is Qt's angle delta for one notch of an ordinary wheel, and a negative value turns
    // towards the user. The pixel delta stays empty, as with a mouse that reports notches only.
    QWheelEvent wheel(at, widget->mapToGlobal(at), QPoint(), QPoint(0, down ? -120 : 120), buttons,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    wheel.setTimestamp(time += 20);
    QApplication::sendEvent(widget, &wheel);
  }
  // A failed assertion here leaves only this helper, so the calling test goes on and fails again
  // at its own checks.
  void Focus(QWidget* widget) {
    widget->setFocus();
    ASSERT_TRUE(WaitUntil([&] { return widget->hasFocus(); }));
  }
  // Sends the drag to the form itself, not to the child under the point. The drop follows only if
  // the enter event was accepted, as Qt delivers no drop to a widget that refused the drag.
  void Drop(const QList<QUrl>& urls) {
    QMimeData data;
    data.setUrls(urls);
    const QPoint at(form_->width() / 2, form_->height() / 2);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form_, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form_, &drop);
  }
  std::vector<std::string> TopUrls() {
    std::vector<std::string> urls;
    for (std::size_t i = 0; i < Lists().top.RowCount(); ++i)
      urls.push_back(Lists().top.Cell(i, kTopUrl));
    return urls;
  }

  testing_support::TempDir home_;
  testing_fakes::ModelFakes fakes_;
  testing_fakes::FormUnderTest window_{fakes_, home_.path()};
  TForm1* form_ = window_.form.get();
};

TEST_F(InputRoutingTest, DroppedFilesBecomeTheTopListAndAListFileAmongThemWins) {
  Drop({QUrl::fromLocalFile("/tmp/a.txt"),
        QUrl::fromLocalFile("/tmp/T_x"
                            "http;``127.0.0.1`p-1.html"),
        QUrl("http://127.0.0.1/dragged")});
  EXPECT_EQ(TopUrls(), (std::vector<std::string>{"/tmp/a.txt", "http://127.0.0.1/p",
                                                 "http://127.0.0.1/dragged"}));
  testing_support::WriteFile(home_ / "l.csv", "\"http://127.0.0.1/l\",\"list\"\r\n");
  // The list file stands between two plain files, so its place in the drop does not matter: its
  // one row is the whole Top list, and neither text file becomes a row.
  Drop({QUrl::fromLocalFile("/tmp/a.txt"),
        QUrl::fromLocalFile(QString::fromStdString((home_ / "l.csv").string())),
        QUrl::fromLocalFile("/tmp/b.txt")});
  EXPECT_EQ(TopUrls(), std::vector<std::string>{"http://127.0.0.1/l"});
}

TEST_F(InputRoutingTest, TheWheelLeavesTheKeywordAndListFileBoxesAndWhatTheyHoldAlone) {
  FillTop(3);
  QWidget* top = form_->Pane().TopView()->viewport();
  Wheel(top, true);
  EXPECT_EQ(Lists().top.Selected(), 1u);  // the list's own rule: one row forward

  QComboBox* list_file_box = form_->Pane().ComboBox4();
  window_.model.ListFileBox().SetEntries({"a.csv", "b.csv"});
  // With the focus in either box the same step over the list must leave row 1 selected; if it
  // still moved the list, the selection would be 2.
  for (QComboBox* box : {form_->findChild<QComboBox*>("ComboBox3"), list_file_box}) {
    Focus(box);
    Wheel(top, true);
    EXPECT_EQ(Lists().top.Selected(), 1u) << box->objectName().toStdString();
  }
  // The focus goes back to the list first, so the box is only hovered when the wheel turns over
  // it.
  form_->Pane().TopView()->setFocus();
  const QString shown = list_file_box->currentText();
  Wheel(list_file_box, true);  // over the box itself, without its focus
  EXPECT_EQ(list_file_box->currentText(), shown);
}

TEST_F(InputRoutingTest, TheFocusedZoomBoxAndHeadingButtonsTakeTheWheelWhereverItTurns) {
  auto* zoom = form_->findChild<QSpinBox*>("SpinEdit2");
  ASSERT_TRUE(zoom);
  Focus(zoom);
  Wheel(form_->MdiArea(), true);
  EXPECT_EQ(zoom->value(), 120);
  Wheel(zoom, false);  // over the box: one step of 20, not its own as well
  EXPECT_EQ(zoom->value(), 100);

  TopListFill& fill = window_.model.TopFill();
  fill.BeginList();
  // The `++*` prefix marks rows 1 and 3 as headings. From row 0 one step down stops at row 1, the
  // nearest heading, and does not go on to row 3.
  for (const char* title : {"a", "++*h1", "b", "++*h2"})
    fill.AddRow({.Url = "u", .FileName = title});
  fill.EndList();
  auto* next_heading = form_->findChild<QPushButton*>(CommandObjectName(cmd::kNextHeading));
  ASSERT_TRUE(next_heading);
  // The list has to be filled before this, because Qt gives no focus to a disabled button.
  Focus(next_heading);
  Wheel(form_->MdiArea(), true);
  EXPECT_EQ(Lists().top.Selected(), 1u);
}

TEST_F(InputRoutingTest, TheFocusFollowsTheMouseOverTheListsAndTheirButtons) {
  FillTop(2);  // the heading buttons are enabled
  form_->UrlBox()->setFocus();
  ListPane& pane = form_->Pane();
  auto* next_heading = pane.findChild<QPushButton*>(CommandObjectName(cmd::kNextHeading));
  // The Btm list is entered through its viewport, the child widget that lies under the pointer in
  // a Qt item view, while the Mid list and the button get the event themselves. The focus starts
  // in the URL box, so the first hover has to move it.
  for (QWidget* hovered :
       {static_cast<QWidget*>(pane.BtmView()->viewport()), static_cast<QWidget*>(pane.MidView()),
        static_cast<QWidget*>(next_heading)}) {
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(hovered, &enter);
    // A viewport hands the focus to the view that owns it, so the view is what must end up
    // focused.
    QWidget* expected = hovered == pane.BtmView()->viewport() ? pane.BtmView() : hovered;
    EXPECT_TRUE(WaitUntil([&] { return expected->hasFocus(); }))
        << hovered->objectName().toStdString();
  }
}

}  // namespace
}  // namespace vorlane
