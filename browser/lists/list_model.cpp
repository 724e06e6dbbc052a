#include "browser/lists/list_model.h"

#include <algorithm>

#include "common/sj.h"

namespace vorlane {

ListModel::ListModel(std::vector<ListColumn> columns) : columns_(std::move(columns)) {}

void ListModel::Append(std::vector<std::string> cells) {
  cells.resize(columns_.size());
  rows_.push_back(std::move(cells));
  Tell([&](ListObserver& o) { o.RowAppended(rows_.size() - 1); });
}

void ListModel::Clear() {
  const bool had_selection = selected_.has_value();
  rows_.clear();
  selected_.reset();
  Tell([](ListObserver& o) { o.RowsReset(); });
  if (had_selection) Tell([](ListObserver& o) { o.SelectionChanged(); });
}

void ListModel::RemoveRow(std::size_t row) {
  if (row >= rows_.size()) return;
  rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(row));
  bool selection_moved = false;
  if (selected_) {
    if (*selected_ == row) {
      selected_.reset();
      selection_moved = true;
    } else if (*selected_ > row) {
      --*selected_;
    }
  }
  Tell([&](ListObserver& o) { o.RowRemoved(row); });
  if (selection_moved) Tell([](ListObserver& o) { o.SelectionChanged(); });
}

void ListModel::SetCell(std::size_t row, int column, std::string text) {
  if (row >= rows_.size() || column < 0 || column >= static_cast<int>(columns_.size())) return;
  rows_[row][column] = std::move(text);
  Tell([&](ListObserver& o) { o.CellChanged(row, column); });
}

void ListModel::Select(std::optional<std::size_t> row) {
  if (row && *row >= rows_.size()) row.reset();
  if (row == selected_) return;
  selected_ = row;
  Tell([](ListObserver& o) { o.SelectionChanged(); });
}

void ListModel::AddObserver(ListObserver* observer) { observers_.push_back(observer); }

void ListModel::RemoveObserver(ListObserver* observer) {
  observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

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
