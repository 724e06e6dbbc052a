#include "crawler/download/report_list.h"

namespace zarn {

std::size_t ReportList::Append(ReportRow row, bool scroll_to_row) {
  rows_.push_back(std::move(row));
  const std::size_t index = rows_.size() - 1;
  Notify({ReportListChange::Kind::kAdded, index, scroll_to_row});
  return index;
}

std::optional<std::size_t> ReportList::FindFromLast(const std::string& caption) const {
  for (std::size_t i = rows_.size(); i-- > 0;) {
    if (rows_[i].caption == caption) return i;
  }
  return std::nullopt;
}

void ReportList::SetCell(std::size_t row, std::size_t cell, std::string text) {
  if (row >= rows_.size() || cell >= rows_[row].cells.size()) return;
  rows_[row].cells[cell] = std::move(text);
  Notify({ReportListChange::Kind::kCells, row});
}

void ReportList::Clear() {
  rows_.clear();
  Notify({ReportListChange::Kind::kCleared});
}

}  // namespace zarn
