#pragma once

#include <QAbstractTableModel>
#include <QStringList>

#include "crawler/download/report_list.h"

namespace zarn {

// A report list as a Qt table: the caption column "ID" and the eight cells, right-aligned
// sizes and percent, rows whose state is "Error" in red. It reads the list's rows where they
// are and tells the view only what changed (one cell, one new row, or everything after a
// reorder). Not bound to a list it has no rows. UI thread only; the list is not owned.
class ReportTableModel : public QAbstractTableModel {
 public:
  explicit ReportTableModel(QStringList captions, QObject* parent = nullptr);

  void Bind(ReportList* list);
  ReportList* list() const { return list_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // Called for every change of the bound list; `scroll_to` gets the new row when the change
  // asks to show it.
  void Mirror(const ReportListChange& change);

  // The view's hook for "select and scroll to this row".
  std::function<void(int row)> scroll_to;

 private:
  static bool RightAligned(int column) { return column >= 2 && column <= 4; }

  QStringList captions_;
  ReportList* list_ = nullptr;
  int shown_ = 0;  // rows the view knows of
};

}  // namespace zarn
