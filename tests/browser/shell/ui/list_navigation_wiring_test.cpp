/*
 * Drives the Top list through real clicks, command actions and the fake clock, and checks both the
 * selection in the model and the addresses the fake frames were asked to open. The fixture starts
 * the window and fills three rows in the order b, a, c, so that sorting has something to change.
 * The tests then follow one path: an input in the widgets selects a row in the model, and the
 * selection opens its page.
 */
#include "browser/shell/ui/list_navigation_wiring.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QSplitter>
#include <QTest>
#include <QToolButton>

#include "browser/core/command_ids.h"
#include "browser/core/ui/command_binder.h"
#include "browser/lists/ui/list_pane.h"
#include "browser/shell/ui/support/form_fakes.h"
#include "support/temp_dir.h"

namespace vorlane {
namespace {

class ListNavigationWiringTest : public ::testing::Test {
 protected:
  ListNavigationWiringTest() : window_(fakes_, dir_.path()), form_(*window_.form) {
    window_.Start();
    TopListFill& fill = window_.model.TopFill();
    fill.BeginList();
    for (const char* url : {"http://127.0.0.1/b", "http://127.0.0.1/a", "http://127.0.0.1/c"}) {
      fill.AddRow({.Url = url, .FileName = url + 17});
    }
    fill.EndList();
  }

  void ClickTopRow(int row) {
    ListView* top = form_.Pane().TopView();
    // The click goes to the viewport, since visualRect gives its coordinates.
    const QRect rect = top->visualRect(top->model()->index(row, 0));
    QTest::mouseClick(top->viewport(), Qt::LeftButton, {}, rect.center());
  }
  // Needs at least one navigation to have happened, which the start in the constructor provides.
  std::vector<std::string> Opened() {
    std::vector<std::string> opened = fakes_.Navigations();
    opened.erase(opened.begin());  // the start page
    return opened;
  }

  testing_support::TempDir dir_;
  testing_fakes::ModelFakes fakes_;
  testing_fakes::FormUnderTest window_;
  TForm1& form_;
};

TEST_F(ListNavigationWiringTest, ClicksAndMovesOpenTheRows) {
  ClickTopRow(1);
  EXPECT_EQ(window_.model.Lists().top.Selected(), 1u);
  form_.Binder().Action(cmd::kListForward)->trigger();
  EXPECT_EQ(window_.model.Lists().top.Selected(), 2u);
  EXPECT_EQ(Opened(), (std::vector<std::string>{"http://127.0.0.1/a", "http://127.0.0.1/c"}));
  EXPECT_FALSE(form_.Binder().Action(cmd::kListForward)->isEnabled());  // the last row
}

TEST_F(ListNavigationWiringTest, HeaderClickSortsAndPaneCycles) {
  ListView* top = form_.Pane().TopView();
  // Emits the header's signal directly, so no header needs to be visible or hit by a mouse.
  emit top->horizontalHeader()->sectionClicked(kTopFileName);
  EXPECT_EQ(window_.model.Lists().top.Cell(0, kTopFileName), "a");
  // The cycle has three states: 185 wide, 1 (hidden), and 400, where the address column also
  // shows. The third trigger returns to the first state.
  auto pane_width = [&] { return form_.Splitter1()->sizes().value(0); };
  EXPECT_EQ(pane_width(), 185);
  form_.Binder().Action(cmd::kToggleLists)->trigger();
  EXPECT_EQ(pane_width(), 1);
  form_.Binder().Action(cmd::kToggleLists)->trigger();
  EXPECT_EQ(pane_width(), 400);
  EXPECT_FALSE(top->isColumnHidden(kTopUrl));
  form_.Binder().Action(cmd::kToggleLists)->trigger();
  EXPECT_EQ(pane_width(), 185);
  EXPECT_TRUE(top->isColumnHidden(kTopUrl));
}

TEST_F(ListNavigationWiringTest, SlideShowStepsEveryInterval) {
  auto* play = form_.findChild<QToolButton*>("SpeedButton3");
  ASSERT_TRUE(play && play->isEnabled());
  play->click();
  fakes_.clock.Advance(5000);  // the default interval of 5 seconds
  EXPECT_EQ(window_.model.Lists().top.Selected(), 1u);
  // The second click stops the show: ten more seconds would be two steps, yet row 1 stays
  // selected.
  play->click();
  fakes_.clock.Advance(10000);
  EXPECT_EQ(window_.model.Lists().top.Selected(), 1u);
}

}  // namespace
}  // namespace vorlane
