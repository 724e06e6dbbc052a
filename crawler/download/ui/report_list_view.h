#pragma once

#include <QStringList>
#include <QTreeView>
#include <optional>

#include "crawler/download/report_list.h"
#include "crawler/download/ui/report_table_model.h"

namespace zarn {

// A report-style list view (the download list ListView1 or the resume list ListView3): grid
// lines, whole-row selection, read-only, one row per list row from the table model. UI thread
// only.
class ReportListView : public QTreeView {
 public:
  explicit ReportListView(QStringList captions, QWidget* parent = nullptr);

  ReportTableModel& table() { return *table_; }
  // The selected row, or nullopt when none is.
  std::optional<std::size_t> SelectedRow() const;
  void SelectRow(std::size_t row);

 protected:
  void drawRow(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

 private:
  ReportTableModel* table_;
};

// Shows `list` in `view` and keeps it so: rows added, cells changed, rows reordered and the
// list emptied are mirrored as they happen. Changes after the view is gone are ignored. UI
// thread only.
void ShowReportList(ReportListView* view, ReportList& list);

}  // namespace zarn
