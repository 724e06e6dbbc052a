#pragma once

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorlane {

// A column of a list: its caption (CP932), its width at start (0: present but hidden) and
// whether it takes the rest of the list's width.
struct ListColumn {
  std::string caption;
  int width = 0;
  bool fills = false;
};

// Told of every change of a list model. The Qt list view implements it.
class ListObserver {
 public:
  virtual ~ListObserver() = default;
  virtual void RowsReset() {}
  virtual void RowAppended(std::size_t /*row*/) {}
  virtual void RowRemoved(std::size_t /*row*/) {}
  virtual void CellChanged(std::size_t /*row*/, int /*column*/) {}
  virtual void SelectionChanged() {}
};

// The rows of one URL list (Top, Mid or Btm): each row a fixed number of CP932 cells, plus the
// selected row. UI thread only. The model owns its rows; observers are borrowed and must
// unsubscribe (or outlive the model).
class ListModel {
 public:
  explicit ListModel(std::vector<ListColumn> columns);

  const std::vector<ListColumn>& Columns() const { return columns_; }
  std::size_t RowCount() const { return rows_; }
  bool Empty() const { return rows_ == 0; }
  // A copy of a row's cells.
  std::vector<std::string> Row(std::size_t row) const;
  const std::string& Cell(std::size_t row, int column) const {
    return cells_[row * columns_.size() + static_cast<std::size_t>(column)];
  }

  // Cells beyond the column count are dropped, missing ones are empty.
  void Append(std::vector<std::string> cells);
  // The same, copying the texts into the cells a cleared or shortened list left behind, so
  // that refilling a list allocates nothing per row.
  void Append(std::initializer_list<std::string_view> cells);
  void Clear();
  void RemoveRow(std::size_t row);
  void SetCell(std::size_t row, int column, std::string text);

  std::optional<std::size_t> Selected() const { return selected_; }
  // Selects a row (nullopt: none). Observers hear of it only when it changes.
  void Select(std::optional<std::size_t> row);

  void AddObserver(ListObserver* observer);
  void RemoveObserver(ListObserver* observer);

 private:
  // The first cell of a new row at the end, taking a spare one when there is.
  std::vector<std::string>::iterator NewRowCells();

  template <typename Fn>
  void Tell(Fn fn) {
    for (ListObserver* observer : observers_) fn(*observer);
  }

  std::vector<ListColumn> columns_;
  // Row after row, each `columns_.size()` cells: one allocation for the whole list, not one per
  // row, so that long lists fill fast. Cells past the last row are spare: Clear and RemoveRow
  // keep them, with their buffers, for the next rows appended.
  std::vector<std::string> cells_;
  std::size_t rows_ = 0;
  std::optional<std::size_t> selected_;
  std::vector<ListObserver*> observers_;
};

// The three lists' columns as the window creates them (the compact start-up widths).
std::vector<ListColumn> TopListColumns();
std::vector<ListColumn> MidListColumns();
std::vector<ListColumn> BtmListColumns();

}  // namespace vorlane
