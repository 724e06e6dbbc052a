/*
 * Adapts a ListModel to Qt's table interface without keeping a copy of the rows. Views pull
 * counts, cells and captions straight from the logic model, and the observer callbacks turn its
 * changes into the notifications Qt expects, so changes must go through the logic model for a view
 * to follow them.
 */
#include "browser/lists/ui/list_table_model.h"

#include <QColor>

#include "browser/lists/top_row.h"
#include "platform/qt/qt_text.h"

namespace vorlane {

ListTableModel::ListTableModel(ListModel& model, int file_name_column, QObject* parent)
    : QAbstractTableModel(parent), model_(model), file_name_column_(file_name_column) {
  model_.AddObserver(this);
}

ListTableModel::~ListTableModel() { model_.RemoveObserver(this); }

// The table is flat: a valid parent is a cell, and cells have no children.
int ListTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(model_.RowCount());
}

int ListTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(model_.Columns().size());
}

QVariant ListTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || static_cast<std::size_t>(index.row()) >= model_.RowCount()) return {};
  const auto row = static_cast<std::size_t>(index.row());
  if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
    return platform::QStringFromCp932(model_.Cell(row, index.column()));
  }
  // The column test comes first, so that -1 is never used as a cell index.
  if (role == Qt::BackgroundRole && file_name_column_ >= 0 &&
      PaintsAsHeading(model_.Cell(row, file_name_column_))) {
    return QColor(255, 239, 190);
  }
  return {};
}

QVariant ListTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  if (section < 0 || section >= static_cast<int>(model_.Columns().size())) return {};
  return platform::QStringFromCp932(model_.Columns()[section].caption);
}

// The pair has nothing between it because the rows live in the logic model; it makes views drop
// what they know and read again.
void ListTableModel::RowsReset() {
  beginResetModel();
  endResetModel();
}

void ListTableModel::RowAppended(std::size_t row) {
  // The logic model already holds the row; Qt only needs the notification pair.
  beginInsertRows({}, static_cast<int>(row), static_cast<int>(row));
  endInsertRows();
}

// Qt takes `row` as the index the row had before its removal.
void ListTableModel::RowRemoved(std::size_t row) {
  beginRemoveRows({}, static_cast<int>(row), static_cast<int>(row));
  endRemoveRows();
}

// With seven columns and the File name in column 6, a change there repaints columns 0 to 6, a
// change in column 5 just that cell.
void ListTableModel::CellChanged(std::size_t row, int column) {
  const int r = static_cast<int>(row);
  // A File name change may turn the whole row into a heading.
  emit dataChanged(index(r, column == file_name_column_ ? 0 : column),
                   index(r, column == file_name_column_ ? columnCount() - 1 : column));
}

// Qt item models carry no selection, so the change goes out as a signal of its own.
void ListTableModel::SelectionChanged() { emit selectionChangedInModel(); }

}  // namespace vorlane
