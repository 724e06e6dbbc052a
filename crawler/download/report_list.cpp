/*
 * Holds the rows of a list and reports each change, once made, to the view's listener and then to
 * the watcher. A bad index, an unchanged text or a filter that drops nothing ends the call without
 * a notice. Appends and cell changes are reported by index, while moves, removals and reorders ask
 * for a full reread. The functions at the end turn cells with separators back into numbers.
 */
#include "crawler/download/report_list.h"

#include <algorithm>
#include <charconv>

namespace zarn {

std::size_t ReportList::Append(ReportRow row, bool scroll_to_row) {
  rows_.push_back(std::move(row));
  const std::size_t index = rows_.size() - 1;
  Notify({ReportListChange::Kind::kAdded, index, 0, scroll_to_row});
  return index;
}

std::optional<std::size_t> ReportList::FindFromLast(const std::string& caption) const {
  // The test compares before it counts down, so the body sees the last index first and 0 last, and
  // an empty list runs no round.
  for (std::size_t i = rows_.size(); i-- > 0;) {
    if (rows_[i].caption == caption) return i;
  }
  return std::nullopt;
}

void ReportList::SetCell(std::size_t row, std::size_t cell, std::string text) {
  if (row >= rows_.size() || cell >= rows_[row].cells.size()) return;
  if (rows_[row].cells[cell] == text) return;  // unchanged: nothing to redraw or save
  rows_[row].cells[cell] = std::move(text);
  Notify({ReportListChange::Kind::kCells, row, cell});
}

void ReportList::Clear() {
  rows_.clear();
  Notify({ReportListChange::Kind::kCleared});
}

void ReportList::Move(std::size_t from, std::size_t to) {
  if (from >= rows_.size() || to >= rows_.size() || from == to) return;
  if (from < to) {
    // Rows in between move up one place: A B C D with Move(0, 2) becomes B C A D.
    std::rotate(rows_.begin() + static_cast<std::ptrdiff_t>(from),
                rows_.begin() + static_cast<std::ptrdiff_t>(from) + 1,
                rows_.begin() + static_cast<std::ptrdiff_t>(to) + 1);
  } else {
    // The other way round, A B C D with Move(2, 0) becomes C A B D.
    std::rotate(rows_.begin() + static_cast<std::ptrdiff_t>(to),
                rows_.begin() + static_cast<std::ptrdiff_t>(from),
                rows_.begin() + static_cast<std::ptrdiff_t>(from) + 1);
  }
  Notify({ReportListChange::Kind::kReset});
}

void ReportList::Remove(std::size_t row) {
  if (row >= rows_.size()) return;
  rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(row));
  Notify({ReportListChange::Kind::kReset});
}

void ReportList::RemoveIf(const std::function<bool(const ReportRow&)>& drop) {
  const auto kept = std::remove_if(rows_.begin(), rows_.end(), drop);
  if (kept == rows_.end()) return;
  rows_.erase(kept, rows_.end());
  Notify({ReportListChange::Kind::kReset});
}

void ReportList::Reorder(const std::vector<std::size_t>& order) {
  if (order.size() != rows_.size()) return;
  std::vector<ReportRow> sorted;
  sorted.reserve(rows_.size());
  // Every index is checked before the first row is moved out, so a bad one leaves the list whole.
  // Repeated indices are not noticed; the caller must pass each index once.
  for (std::size_t from : order) {
    if (from >= rows_.size()) return;
  }
  for (std::size_t from : order) sorted.push_back(std::move(rows_[from]));
  rows_ = std::move(sorted);
  Notify({ReportListChange::Kind::kReset});
}

}  // namespace zarn

namespace zarn {

std::string WithoutSeparators(std::string_view cell) {
  std::string digits;
  digits.reserve(cell.size());
  for (char c : cell) {
    if (c != ',') digits += c;
  }
  return digits;
}

std::optional<long long> CellInteger(std::string_view cell) {
  const std::string digits = WithoutSeparators(cell);
  long long value = 0;
  const char* end = digits.data() + digits.size();
  const auto [at, error] = std::from_chars(digits.data(), end, value);
  // Reading stops at the first character that is no digit, so "12KB" is refused by `at != end`. A
  // value too large for long long sets `error`.
  if (digits.empty() || error != std::errc() || at != end) return std::nullopt;
  return value;
}

}  // namespace zarn
