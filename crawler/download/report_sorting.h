#pragma once

#include <array>
#include <string>

#include "common/collation.h"
#include "crawler/download/report_list.h"

namespace zarn {

// Column sorting of the download list and the resume list: one direction flag per column
// (nine, the caption column "ID" being 0), shared by both lists, all cleared at first. A
// column click sorts ascending, the next click on that column of either list descending, and so
// on. "ID" compares the captions as integers, "サイズ", "DLサイズ" and "%" the cells as integers
// with "," removed, every other column the texts in Japanese locale order. UI thread only.
class ReportSorting {
 public:
  static constexpr int kColumns = 9;

  // Sorts `list` by `column` (0..8; others do nothing) and toggles that column's flag.
  void SortByColumn(ReportList& list, int column);
  bool Descending(int column) const { return flags_[static_cast<std::size_t>(column)]; }

 private:
  std::array<bool, kColumns> flags_{};
  common::JapaneseCollator collator_;
};

// The comparison for the sort key `key` (its magnitude the column + 1, its sign the
// direction): -1, 0 or 1. `key_a` and `key_b` are the rows' text sort keys for text columns.
int CompareReportRows(const ReportRow& a, const ReportRow& b, int key, const std::string& key_a,
                      const std::string& key_b);

}  // namespace zarn
