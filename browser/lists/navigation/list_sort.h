#pragma once

#include <array>

#include "browser/lists/list_model.h"

namespace vorlane {

// Sorting a list by a column header click. The direction flags `SortDescending` are one per
// column position and shared by the three lists, so a sort of one list by column c decides
// the direction of the next sort of any list by column c. UI thread only.
class ListSorter {
 public:
  // Sorts `list` by `column`: the ID column (0), and the Top list's 情報量 column (5) when
  // `is_top` holds, compare as integers, every other column as text. A numeric cell that is
  // not a number leaves the list and the flags as they were. The selected row stays selected.
  void ColumnClick(ListModel& list, int column, bool is_top);

  const std::array<bool, 8>& SortDescending() const { return descending_; }

 private:
  std::array<bool, 8> descending_{};
};

// The text comparison of the sort: letters compare alphabetically, a lower-case letter before
// its capital when the texts differ only in case. Negative, 0 or positive.
int CompareListText(const std::string& a, const std::string& b);

}  // namespace vorlane
