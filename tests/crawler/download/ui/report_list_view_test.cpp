#include "crawler/download/ui/report_list_view.h"

#include <gtest/gtest.h>

#include <QTreeWidget>
#include <cstdlib>
#include <memory>

#include "common/sj.h"
#include "crawler/shell/ui/list_views.h"

namespace zarn {
namespace {

ReportRow Row(const std::string& caption, const char* name, const char* state) {
  ReportRow row;
  row.caption = caption;
  row.cells = {
      name,       "1,200", "0000", "0", common::Sj(state), "http://h.test/" + std::string(name),
      "10:20:30", "----"};
  return row;
}

TEST(ReportListView, MirrorsRowsAsTheyAreAddedChangedAndCleared) {
  std::unique_ptr<QTreeWidget> view(MakeDownloadList());
  DownloadList list;
  list.Append(Row("1", "a.jpg", "完了"));
  ShowReportList(view.get(), list);
  ASSERT_EQ(view->topLevelItemCount(), 1);

  const std::size_t row = list.Append(Row("2", "b.jpg", "実行"), true);
  ASSERT_EQ(view->topLevelItemCount(), 2);
  EXPECT_EQ(view->currentItem(), view->topLevelItem(1));
  list.SetCell(row, kDlState, common::Sj("Error"));
  list.SetCell(row, kDlPercent, "42");
  const QTreeWidgetItem* item = view->topLevelItem(1);
  EXPECT_EQ(item->text(0), "2");
  EXPECT_EQ(item->text(1), "b.jpg");
  EXPECT_EQ(item->text(4), "42");
  EXPECT_EQ(item->text(5), "Error");
  EXPECT_EQ(view->topLevelItem(0)->text(5), QString::fromUtf8("完了"));
  EXPECT_TRUE(item->textAlignment(2) & Qt::AlignRight);

  if (const char* shot = std::getenv("ZARN_SHOT")) {
    view->resize(700, 160);
    view->grab().save(shot);
  }
  list.Clear();
  EXPECT_EQ(view->topLevelItemCount(), 0);
}

TEST(ReportListView, IgnoresChangesOnceTheViewIsGone) {
  ResumeList list;
  {
    std::unique_ptr<QTreeWidget> view(MakeResumeList());
    ShowReportList(view.get(), list);
  }
  list.Append(Row("0", "c.jpg", "待機"));
  EXPECT_EQ(list.size(), 1u);
}

}  // namespace
}  // namespace zarn
