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
#include "platform/fake/fake_clock.h"
#include "support/temp_dir.h"

namespace vorlane {
namespace {

class ListNavigationWiringTest : public ::testing::Test {
 protected:
  ListNavigationWiringTest()
      : form_(fakes_.Services(dir_.path())), wiring_(form_, clock_, fakes_.ui) {
    form_.SetPageNavigator(&navigator_);
    form_.FormCreate();
    form_.show();
    QApplication::processEvents();
    TopListFill& fill = form_.TopFill();
    fill.AddList3start();
    for (const char* url : {"http://127.0.0.1/b", "http://127.0.0.1/a", "http://127.0.0.1/c"}) {
      fill.AddList3({.Url = url, .FileName = url + 17});
    }
    fill.AddList3end();
    navigator_.urls.clear();
  }

  void ClickTopRow(int row) {
    ListView* top = form_.Lists1().TopView();
    const QRect rect = top->visualRect(top->model()->index(row, 0));
    QTest::mouseClick(top->viewport(), Qt::LeftButton, {}, rect.center());
  }

  testing_support::TempDir dir_;
  testing_fakes::FormFakes fakes_;
  testing_fakes::RecordingNavigator& navigator_ = fakes_.navigator;
  platform::FakeClock clock_;
  TForm1 form_;
  ListNavigationWiring wiring_;
};

TEST_F(ListNavigationWiringTest, ClicksAndMovesOpenTheRows) {
  ClickTopRow(1);
  EXPECT_EQ(form_.Lists().top.Selected(), 1u);
  form_.Binder().Action(cmd::kListForward)->trigger();
  EXPECT_EQ(form_.Lists().top.Selected(), 2u);
  EXPECT_EQ(navigator_.urls,
            (std::vector<std::string>{"http://127.0.0.1/a", "http://127.0.0.1/c"}));
  EXPECT_FALSE(form_.Binder().Action(cmd::kListForward)->isEnabled());  // the last row
}

TEST_F(ListNavigationWiringTest, HeaderClickSortsAndPaneCycles) {
  ListView* top = form_.Lists1().TopView();
  emit top->horizontalHeader()->sectionClicked(kTopFileName);
  EXPECT_EQ(form_.Lists().top.Cell(0, kTopFileName), "a");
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
  clock_.Advance(5000);  // the default interval of 5 seconds
  EXPECT_EQ(form_.Lists().top.Selected(), 1u);
  play->click();
  clock_.Advance(10000);
  EXPECT_EQ(form_.Lists().top.Selected(), 1u);
}

}  // namespace
}  // namespace vorlane
