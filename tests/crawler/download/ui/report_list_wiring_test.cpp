// The list views' clicks and the resume list's pop-up menu reach their commands.
#include "crawler/download/ui/report_list_wiring.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <memory>

#include "crawler/download/support/resume_fixture.h"
#include "crawler/shell/ui/list_views.h"

namespace zarn {
namespace {

// The menu and the clicks go through the commands to the fixture's lists. Results are read from
// those lists and the recording shell, so a test fails if a click changes no more than the view.
class ReportListWiring : public ResumeFixture {
 protected:
  // The resume list with its pop-up menu, as the "再起" tab builds it.
  std::unique_ptr<ReportListView> ResumeView() {
    std::unique_ptr<ReportListView> view(MakeResumeList());
    // Owned by the view, so Trigger's findChild, which searches all descendants by object name,
    // finds the actions.
    auto* menu = new QMenu(view.get());
    menu->setObjectName("PopupMenu2");
    for (const char* name : {"N5", "N6", "N11", "N8", "N10"}) {
      menu->addAction(name)->setObjectName(name);
    }
    ShowReportList(view.get(), resume_);
    BindResumeListView(view.get(), commands_, list_commands_);
    return view;
  }
  static void Trigger(ReportListView& view, const char* name) {
    // findChild gives null for an unknown name, so `name` must be one of the five set in
    // ResumeView.
    view.findChild<QAction*>(name)->trigger();
  }
  std::string Names() const {
    std::string out;
    for (const ReportRow& row : resume_.rows()) out += row.cells[kRsName] + " ";
    return out;
  }
};

TEST_F(ReportListWiring, TheMenuActsOnTheSelectedRowAndKeepsItSelected) {
  const std::string body(2000, 'w');
  for (const char* name : {"a.jpg", "b.jpg", "c.jpg"}) {
    AddResumeRow(name, std::string("http://h.test/") + name, body, 0);
  }
  auto view = ResumeView();
  Trigger(*view, "N5");  // nothing selected: nothing moves
  EXPECT_EQ(Names(), "a.jpg b.jpg c.jpg ");
  // N5 moves the selected row up and N6 moves it down, and the selection goes along: c.jpg goes
  // from row 2 to 1 and back to 2, which is why N8 and N10 then act on c.jpg.
  view->SelectRow(2);
  Trigger(*view, "N5");
  EXPECT_EQ(Names(), "a.jpg c.jpg b.jpg ");
  EXPECT_EQ(view->SelectedRow(), 1u);
  Trigger(*view, "N6");
  EXPECT_EQ(Names(), "a.jpg b.jpg c.jpg ");
  EXPECT_EQ(view->SelectedRow(), 2u);
  Trigger(*view, "N8");
  EXPECT_EQ(shell_.opened_urls, std::vector<std::string>{"http://h.test/c.jpg"});
  Trigger(*view, "N10");
  EXPECT_EQ(Names(), "a.jpg b.jpg ");
  // A header click sorts the list the view shows.
  view->header()->sectionClicked(1);
  // The rows already stand in ascending order, so one click may show no change; the second on the
  // same column turns them round to b, a.
  view->header()->sectionClicked(1);
  EXPECT_EQ(Names(), "b.jpg a.jpg ");
}

TEST_F(ReportListWiring, ADoubleClickOnTheDownloadListOpensTheRowsUrl) {
  std::unique_ptr<ReportListView> view(MakeDownloadList());
  ReportRow row;
  row.caption = "1";
  row.cells = {"a.jpg", "10", "0000", "0", "x", "http://h.test/a.jpg", "10:00:00", "----"};
  list_.Append(row);
  ShowReportList(view.get(), list_);
  BindDownloadListView(view.get(), list_commands_);
  view->SelectRow(0);
  // The signal is emitted by hand in place of a mouse event. The address opened is the row's sixth
  // cell, whichever column was clicked.
  emit view->doubleClicked(view->model()->index(0, 1));
  EXPECT_EQ(shell_.opened_urls, std::vector<std::string>{"http://h.test/a.jpg"});
}

}  // namespace
}  // namespace zarn
