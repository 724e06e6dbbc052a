/*
 * Checks that a list widget follows the report list it shows: rows are changed through the list
 * alone, then read back from the view's model or from its painted pixels. ShowReportList ties the
 * two once, and later appends, cell changes and clears reach the view without another call. The
 * tie has to end by itself when the view is destroyed before the list.
 */
#include "crawler/download/ui/report_list_view.h"

#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>
#include <memory>

#include "common/sj.h"
#include "crawler/shell/ui/list_views.h"

namespace zarn {
namespace {

// The caption becomes column 0 of the view and cell n column n + 1, so the state, cell 4, is read
// back from column 5.
ReportRow Row(const std::string& caption, const char* name, const char* state) {
  ReportRow row;
  row.caption = caption;
  row.cells = {
      name,       "1,200", "0000", "0", common::Sj(state), "http://h.test/" + std::string(name),
      "10:20:30", "----"};
  return row;
}

QString Text(ReportListView& view, int row, int column) {
  return view.model()->index(row, column).data().toString();
}

TEST(ReportListView, MirrorsRowsAsTheyAreAddedChangedAndCleared) {
  std::unique_ptr<ReportListView> view(MakeDownloadList());
  DownloadList list;
  list.Append(Row("1", "a.jpg", "完了"));
  ShowReportList(view.get(), list);
  ASSERT_EQ(view->model()->rowCount(), 1);

  // With `true` the new row also becomes the view's current one. The returned index is the one
  // SetCell takes.
  const std::size_t row = list.Append(Row("2", "b.jpg", "実行"), true);
  ASSERT_EQ(view->model()->rowCount(), 2);
  EXPECT_EQ(view->currentIndex().row(), 1);
  list.SetCell(row, kDlState, common::Sj("Error"));
  list.SetCell(row, kDlPercent, "42");
  EXPECT_EQ(Text(*view, 1, 0), "2");
  EXPECT_EQ(Text(*view, 1, 1), "b.jpg");
  EXPECT_EQ(Text(*view, 1, 4), "42");
  EXPECT_EQ(Text(*view, 1, 5), "Error");
  EXPECT_EQ(Text(*view, 0, 5), QString::fromUtf8("完了"));
  // Tested as a bit, since the role's value may carry a vertical alignment as well.
  EXPECT_TRUE(view->model()->index(1, 2).data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight);

  // Saves a picture of the list to the path in ZARN_SHOT; no check depends on it.
  if (const char* shot = std::getenv("ZARN_SHOT")) {
    view->resize(700, 160);
    view->grab().save(shot);
  }
  list.Clear();
  EXPECT_EQ(view->model()->rowCount(), 0);
}

// Pixels of a strong red in the rows' area of `view`.
int RedPixels(ReportListView& view, int row) {
  // Column 1 supplies only the row's top and bottom; x runs over the full viewport, so red in any
  // column counts.
  const QRect rect = view.visualRect(view.model()->index(row, 1));
  const QImage image = view.viewport()->grab().toImage();
  int red = 0;
  for (int y = rect.top(); y <= rect.bottom(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      red += c.red() > 200 && c.green() < 90 && c.blue() < 90;
    }
  }
  return red;
}

TEST(ReportListView, ErrorRowsAreDrawnInRedInBothLists) {
  for (bool resume : {false, true}) {
    std::unique_ptr<ReportListView> view(resume ? MakeResumeList() : MakeDownloadList());
    view->resize(700, 200);
    ReportList list;
    list.Append(Row("1", "okay.jpg", resume ? "待機" : "完了"));
    list.Append(Row("2", "failed.jpg", "実行"));
    ShowReportList(view.get(), list);
    view->show();
    // Counted before the change too, so the red found afterwards can only come from the Error
    // state.
    EXPECT_EQ(RedPixels(*view, 1), 0) << resume;
    list.SetCell(1, kDlState, common::Sj("Error"));
    EXPECT_GT(RedPixels(*view, 1), 0) << resume;
    EXPECT_EQ(RedPixels(*view, 0), 0) << resume;
  }
}

TEST(ReportListView, IgnoresChangesOnceTheViewIsGone) {
  ResumeList list;
  {
    std::unique_ptr<ReportListView> view(MakeResumeList());
    ShowReportList(view.get(), list);
  }
  // The list outlives its view here, and this change must not reach the destroyed widget.
  list.Append(Row("0", "c.jpg", "待機"));
  EXPECT_EQ(list.size(), 1u);
}

}  // namespace
}  // namespace zarn
