/*
 * Reorders a list's rows by one column and flips that column's direction for the next click. The
 * cells are checked and parsed first, then a permutation of row indices is sorted, and only then
 * is the list emptied and refilled in that order. Whatever can refuse the sort therefore does so
 * before the list is touched.
 */
#include "browser/lists/navigation/list_sort.h"

#include <algorithm>
#include <charconv>
#include <numeric>
#include <optional>
#include <vector>

#include "browser/lists/top_row.h"
#include "common/cp932_text.h"

namespace vorlane {

namespace {

// The whole text must be a number: "-5" passes, while "12a" and an empty cell give nullopt.
std::optional<long long> AsInteger(const std::string& text) {
  long long value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
  return value;
}

}  // namespace

int CompareListText(const std::string& a, const std::string& b) {
  const int folded = common::LowerCase(a).compare(common::LowerCase(b));
  if (folded != 0) return folded;
  // Same letters: lower case first, so swap the case of ASCII letters and compare bytes.
  auto swapped = [](std::string s) {
    for (char& c : s) {
      if (c >= 'a' && c <= 'z') {
        c = static_cast<char>(c - 'a' + 'A');
      } else if (c >= 'A' && c <= 'Z') {
        c = static_cast<char>(c - 'A' + 'a');
      }
    }
    return s;
  };
  return swapped(a).compare(swapped(b));
}

void ListSorter::ColumnClick(ListModel& list, int column, bool is_top) {
  if (column < 0 || column >= static_cast<int>(descending_.size()) ||
      column >= static_cast<int>(list.Columns().size())) {
    return;
  }
  const bool numeric = column == kTopId || (is_top && column == kTopSize);
  const std::size_t n = list.RowCount();
  std::vector<std::optional<long long>> numbers(n);
  if (numeric) {
    for (std::size_t i = 0; i < n; ++i) {
      numbers[i] = AsInteger(list.Cell(i, column));
      if (!numbers[i]) return;  // not a number: the sort stops before it changes anything
    }
  }
  const int sign = descending_[column] ? -1 : 1;
  std::vector<std::size_t> order(n);
  std::iota(order.begin(), order.end(), 0);
  // Descending order negates the comparison instead of reversing the result, so equal rows keep
  // their current order in both directions.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) {
    int c = 0;
    if (numeric) {
      c = *numbers[x] < *numbers[y] ? -1 : (*numbers[x] > *numbers[y] ? 1 : 0);
    } else {
      c = CompareListText(list.Cell(x, column), list.Cell(y, column));
    }
    return sign * c < 0;
  });

  std::vector<std::vector<std::string>> rows;
  rows.reserve(n);
  for (std::size_t i : order) rows.push_back(list.Row(i));
  const std::optional<std::size_t> selected = list.Selected();
  list.Clear();
  std::optional<std::size_t> new_selected;
  for (std::size_t i = 0; i < n; ++i) {
    // order[i] is the old index of the row now at i: with order {2, 0, 1} and old row 0 selected,
    // the new selection is 1.
    if (selected && order[i] == *selected) new_selected = i;
    list.Append(std::move(rows[i]));
  }
  list.Select(new_selected);
  descending_[column] = !descending_[column];
}

}  // namespace vorlane
