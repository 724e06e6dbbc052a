/*
 * Keeps a list's rows as one flat run of cells and tells the observers after each change. A row's
 * cells start at its index times the column count, and rows_, not the size of the cell vector,
 * marks where the list ends. Changes update rows_ and the selection first, so an observer that
 * reads the model from its callback sees the new state.
 */
#include "browser/lists/list_model.h"

#include <algorithm>

#include "common/sj.h"

namespace vorlane {

ListModel::ListModel(std::vector<ListColumn> columns) : columns_(std::move(columns)) {}

// `row` must be below RowCount(); it is not checked here.
std::vector<std::string> ListModel::Row(std::size_t row) const {
  const auto first = cells_.begin() + static_cast<std::ptrdiff_t>(row * columns_.size());
  return {first, first + static_cast<std::ptrdiff_t>(columns_.size())};
}

// Grows the cells only when no spare row is left. The caller fills every cell, since spare ones
// still hold old text, and raises rows_ itself.
std::vector<std::string>::iterator ListModel::NewRowCells() {
  const std::size_t first = rows_ * columns_.size();
  if (cells_.size() < first + columns_.size()) cells_.resize(first + columns_.size());
  return cells_.begin() + static_cast<std::ptrdiff_t>(first);
}

void ListModel::Append(std::vector<std::string> cells) {
  cells.resize(columns_.size());
  std::move(cells.begin(), cells.end(), NewRowCells());
  ++rows_;
  Tell([&](ListObserver& o) { o.RowAppended(rows_ - 1); });
}

// The views must not point into this model's own cells, which may move or be overwritten while the
// new row is filled.
void ListModel::Append(std::initializer_list<std::string_view> cells) {
  auto cell = NewRowCells();
  auto text = cells.begin();
  for (std::size_t i = 0; i < columns_.size(); ++i, ++cell) {
    if (text != cells.end()) {
      cell->assign(*text++);
    } else {
      cell->clear();
    }
  }
  ++rows_;
  Tell([&](ListObserver& o) { o.RowAppended(rows_ - 1); });
}

void ListModel::Clear() {
  const bool had_selection = selected_.has_value();
  rows_ = 0;
  selected_.reset();
  Tell([](ListObserver& o) { o.RowsReset(); });
  if (had_selection) Tell([](ListObserver& o) { o.SelectionChanged(); });
}

void ListModel::RemoveRow(std::size_t row) {
  if (row >= rows_) return;
  // The row's cells move behind the last row and become spare.
  const auto first = cells_.begin() + static_cast<std::ptrdiff_t>(row * columns_.size());
  const auto used_end = cells_.begin() + static_cast<std::ptrdiff_t>(rows_ * columns_.size());
  // Removing row 0 of A, B, C gives B, C, A; with rows_ then at 2, A is the spare row.
  std::rotate(first, first + static_cast<std::ptrdiff_t>(columns_.size()), used_end);
  --rows_;
  bool selection_moved = false;
  if (selected_) {
    if (*selected_ == row) {
      selected_.reset();
      selection_moved = true;
    } else if (*selected_ > row) {
      // The same row stays selected under its new index: with row 4 selected, removing row 2 makes
      // it 3, and SelectionChanged is not sent.
      --*selected_;
    }
  }
  Tell([&](ListObserver& o) { o.RowRemoved(row); });
  if (selection_moved) Tell([](ListObserver& o) { o.SelectionChanged(); });
}

void ListModel::SetCell(std::size_t row, int column, std::string text) {
  if (row >= rows_ || column < 0 || column >= static_cast<int>(columns_.size())) return;
  cells_[row * columns_.size() + static_cast<std::size_t>(column)] = std::move(text);
  Tell([&](ListObserver& o) { o.CellChanged(row, column); });
}

void ListModel::Select(std::optional<std::size_t> row) {
  // An index past the end selects nothing.
  if (row && *row >= rows_) row.reset();
  if (row == selected_) return;
  selected_ = row;
  Tell([](ListObserver& o) { o.SelectionChanged(); });
}

// Not to be called from an observer's callback, as Tell is then walking this vector. An observer
// added twice is told twice, and one RemoveObserver drops both entries.
void ListModel::AddObserver(ListObserver* observer) { observers_.push_back(observer); }

void ListModel::RemoveObserver(ListObserver* observer) {
  observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

// Cells are addressed by position, so the order here decides what each column number means: "File
// name" is column 6 in this list but 2 in the Mid list.
std::vector<ListColumn> TopListColumns() {
  return {{"ID", 30, false},
          {"Url", 0, false},
          {"Url2", 0, false},
          {"Ex", 0, false},
          {common::Sj("更新日"), 0, false},
          {common::Sj("情報量"), 0, false},
          {"File name", 0, true}};
}

std::vector<ListColumn> MidListColumns() {
  return {{"ID", 30, false}, {"URL", 0, false}, {"File name", 0, true}};
}

std::vector<ListColumn> BtmListColumns() {
  return {{"ID", 0, false}, {"Ex", 35, false}, {"URL", 0, true}, {"File name", 0, true}};
}

}  // namespace vorlane
