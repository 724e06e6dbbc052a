/*
 * Sorts a report list by one column and flips that column's direction for the next call.
 * SortByColumn builds a signed key and the text sort keys, sorts row indexes through
 * CompareReportRows, and hands the list the finished order in one step.
 */
#include "crawler/download/report_sorting.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <vector>

namespace zarn {
namespace {

bool NumericColumn(int column) { return column >= 2 && column <= 4; }

const std::string& ColumnText(const ReportRow& row, int column) {
  // The caption is not among the cells, so column 1 reads cells[0] and column 8 reads cells[7].
  return column == 0 ? row.caption : row.cells[static_cast<std::size_t>(column - 1)];
}

// Unreadable numbers count as 0.
long long Number(const std::string& text) { return CellInteger(text).value_or(0); }

int Order(long long a, long long b) { return a < b ? -1 : (a > b ? 1 : 0); }

}  // namespace

int CompareReportRows(const ReportRow& a, const ReportRow& b, int key, const std::string& key_a,
                      const std::string& key_b) {
  const int column = std::abs(key) - 1;
  int result = 0;
  if (column == 0 || NumericColumn(column)) {
    result = Order(Number(ColumnText(a, column)), Number(ColumnText(b, column)));
  } else {
    const int c = key_a.compare(key_b);
    result = c < 0 ? -1 : (c > 0 ? 1 : 0);
  }
  return key < 0 ? -result : result;
}

void ReportSorting::SortByColumn(ReportList& list, int column) {
  if (column < 0 || column >= kColumns) return;
  bool& flag = flags_[static_cast<std::size_t>(column)];
  // The column is shifted by one because 0 cannot carry a sign: column 2 gives 3, then -3 on the
  // next click.
  const int key = flag ? -(column + 1) : column + 1;
  flag = !flag;
  // Text keys made once per row, not once per comparison.
  const bool text = column != 0 && !NumericColumn(column);
  std::vector<std::string> keys(list.size());
  if (text) {
    for (std::size_t i = 0; i < list.size(); ++i) {
      keys[i] = collator_.SortKey(ColumnText(list.row(i), column));
    }
  }
  std::vector<std::size_t> order(list.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  // Rows that compare equal keep their current order in both directions, since descending negates
  // the result instead of reversing the list.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) {
    return CompareReportRows(list.row(x), list.row(y), key, keys[x], keys[y]) < 0;
  });
  list.Reorder(order);
}

}  // namespace zarn
