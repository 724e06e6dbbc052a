#include "crawler/download/ui/report_list_view.h"

#include <QPointer>

#include "platform/qt/qt_text.h"

namespace zarn {
namespace {

// Cells whose column is right-aligned: the sizes and the percent.
bool RightAligned(int column) { return column >= 2 && column <= 4; }

void FillItem(QTreeWidgetItem* item, const ReportRow& row) {
  item->setText(0, platform::QStringFromCp932(row.caption));
  for (std::size_t i = 0; i < row.cells.size(); ++i) {
    const int column = static_cast<int>(i) + 1;
    item->setText(column, platform::QStringFromCp932(row.cells[i]));
    if (RightAligned(column)) item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
  }
}

}  // namespace

void ShowReportList(QTreeWidget* view, ReportList& list) {
  view->clear();
  for (const ReportRow& row : list.rows()) FillItem(new QTreeWidgetItem(view), row);
  list.SetListener([view = QPointer<QTreeWidget>(view), &list](const ReportListChange& change) {
    if (!view) return;
    switch (change.kind) {
      case ReportListChange::Kind::kAdded: {
        auto* item = new QTreeWidgetItem(view);
        FillItem(item, list.row(change.row));
        if (change.scroll_to_row) {
          view->setCurrentItem(item);
          view->scrollToItem(item);
        }
        break;
      }
      case ReportListChange::Kind::kCells:
        if (auto* item = view->topLevelItem(static_cast<int>(change.row))) {
          FillItem(item, list.row(change.row));
        }
        break;
      case ReportListChange::Kind::kCleared:
        view->clear();
        break;
    }
  });
}

}  // namespace zarn
