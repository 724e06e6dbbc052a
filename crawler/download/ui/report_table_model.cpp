/*
 * Presents a bound list to Qt without copying its rows: data() reads them from the list on demand,
 * and the list's change notices reach Mirror, which turns them into model signals. `shown_` is the
 * row count last announced to the view. It may differ from the list's size until Mirror has run,
 * so rowCount and data go by `shown_`.
 */
#include "crawler/download/ui/report_table_model.h"

#include <QBrush>
#include <QColor>
#include <QPointer>

#include "common/sj.h"
#include "crawler/download/download_file.h"
#include "platform/qt/qt_text.h"

namespace zarn {

ReportTableModel::ReportTableModel(QStringList captions, QObject* parent)
    : QAbstractTableModel(parent), captions_(std::move(captions)) {}

// The old list loses its listener before the new one gets its own, so only one list reports here;
// binding the same list again also works. A null list leaves the table empty.
void ReportTableModel::Bind(ReportList* list) {
  beginResetModel();
  if (list_) list_->SetListener({});
  list_ = list;
  shown_ = list_ ? static_cast<int>(list_->size()) : 0;
  // The list may outlive the model, or the model the list: a change after the model is gone
  // finds it gone and is ignored, and the model never reaches back into the list when it goes.
  if (list_) {
    list_->SetListener([model = QPointer<ReportTableModel>(this)](const ReportListChange& change) {
      if (model) model->Mirror(change);
    });
  }
  endResetModel();
}

int ReportTableModel::rowCount(const QModelIndex& parent) const {
  // Rows have no children, so any valid parent has a count of 0.
  return parent.isValid() ? 0 : shown_;
}

int ReportTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(captions_.size());
}

QVariant ReportTableModel::data(const QModelIndex& index, int role) const {
  if (!list_ || !index.isValid() || index.row() >= shown_) return {};
  const ReportRow& row = list_->row(static_cast<std::size_t>(index.row()));
  const int column = index.column();
  switch (role) {
    case Qt::DisplayRole:
      if (column == 0) return platform::QStringFromCp932(row.caption);
      // Column 0 is the caption, so column n shows cell n - 1: column 3 reads cells[2]. A column
      // beyond the cells stays blank.
      if (column <= static_cast<int>(row.cells.size())) {
        return platform::QStringFromCp932(row.cells[static_cast<std::size_t>(column - 1)]);
      }
      return {};
    case Qt::TextAlignmentRole:
      if (RightAligned(column)) return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
      return {};
    case Qt::ForegroundRole:
      // The cells hold CP932 bytes, so the literal is converted before comparing. The test ignores
      // the column, which colours the whole row.
      if (row.cells[kDlState] == common::Sj(kStateError)) return QBrush(QColor(Qt::red));
      return {};
    default:
      return {};
  }
}

QVariant ReportTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= captions_.size()) return {};
  if (role == Qt::DisplayRole) return captions_[section];
  if (role == Qt::TextAlignmentRole && RightAligned(section)) {
    return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
  }
  return {};
}

// Breaking out of the switch leads to the full reset at the end; only changes that fit what the
// view already knows are passed on singly.
void ReportTableModel::Mirror(const ReportListChange& change) {
  const int size = list_ ? static_cast<int>(list_->size()) : 0;
  switch (change.kind) {
    case ReportListChange::Kind::kAdded:
      // With 5 rows shown, a single append has row 5 and size 6. Any other combination means the
      // view is out of step.
      if (static_cast<int>(change.row) != shown_ || size != shown_ + 1) break;  // resynchronise
      // Qt requires this call before the row count changes, so `shown_` is raised only afterwards.
      beginInsertRows({}, shown_, shown_);
      shown_ = size;
      endInsertRows();
      // This waits until the insertion is finished, because the hook needs a valid index for the
      // new row.
      if (change.scroll_to_row && scroll_to) scroll_to(static_cast<int>(change.row));
      return;
    case ReportListChange::Kind::kCells: {
      if (static_cast<int>(change.row) >= shown_ || size != shown_) break;
      // The state decides the colour of the whole row.
      const bool whole_row = change.cell == kDlState;
      // Cell numbers leave out the caption column, so cell 2 is column 3.
      const int first = whole_row ? 0 : static_cast<int>(change.cell) + 1;
      const int last = whole_row ? columnCount() - 1 : first;
      emit dataChanged(index(static_cast<int>(change.row), first),
                       index(static_cast<int>(change.row), last));
      return;
    }
    case ReportListChange::Kind::kCleared:
    case ReportListChange::Kind::kReset:
      break;
  }
  beginResetModel();
  shown_ = size;
  endResetModel();
}

}  // namespace zarn
