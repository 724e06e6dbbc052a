#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zarn {

// One row of a report-style list: its caption (the row id as decimal text) and eight cells.
// CP932 texts.
struct ReportRow {
  std::string caption;
  std::array<std::string, 8> cells;
};

// What changed in a list, for the Qt view to mirror.
struct ReportListChange {
  enum class Kind {
    kAdded,    // one row appended at `row`
    kCells,    // cell `cell` of `row` changed
    kCleared,  // every row gone
    kReset,    // rows reordered, inserted or removed anywhere: read the whole list again
  };
  Kind kind;
  std::size_t row = 0;         // kAdded, kCells
  std::size_t cell = 0;        // kCells
  bool scroll_to_row = false;  // kAdded: select the new row and scroll it into view
};

class ReportList;

// Hears of every change of a list besides its view (the resume file keeper). UI thread only;
// not owned by the list.
class ReportListWatcher {
 public:
  virtual ~ReportListWatcher() = default;
  virtual void ListChanged(const ReportList& list, const ReportListChange& change) = 0;
};

// The rows of the download list (ListView1) or the resume list (ListView3). Rows are found by
// caption, searching from the last row, where the active rows are; captions need not be
// unique. UI thread only.
class ReportList {
 public:
  using Listener = std::function<void(const ReportListChange&)>;

  // The view's listener (one).
  void SetListener(Listener listener) { listener_ = std::move(listener); }
  void SetWatcher(ReportListWatcher* watcher) { watcher_ = watcher; }

  std::size_t Append(ReportRow row, bool scroll_to_row = false);
  // The index of the last row with `caption`, or nullopt.
  std::optional<std::size_t> FindFromLast(const std::string& caption) const;
  void SetCell(std::size_t row, std::size_t cell, std::string text);
  void Clear();
  // Moves row `from` so that it ends at index `to` (both below size()).
  void Move(std::size_t from, std::size_t to);
  void Remove(std::size_t row);
  // Removes every row for which `drop` holds, in one change.
  void RemoveIf(const std::function<bool(const ReportRow&)>& drop);
  // Puts the rows in the order of `order` (a permutation of the row indices: the new row i is
  // the old row order[i]).
  void Reorder(const std::vector<std::size_t>& order);

  std::size_t size() const { return rows_.size(); }
  bool empty() const { return rows_.empty(); }
  const ReportRow& row(std::size_t index) const { return rows_[index]; }
  const std::vector<ReportRow>& rows() const { return rows_; }

 private:
  void Notify(const ReportListChange& change) const {
    if (listener_) listener_(change);
    if (watcher_) watcher_->ListChanged(*this, change);
  }

  std::vector<ReportRow> rows_;
  Listener listener_;
  ReportListWatcher* watcher_ = nullptr;
};

// Cells of the download list (after the caption "ID").
enum DownloadCell : std::size_t {
  kDlName = 0,   // ファイル名
  kDlSize,       // サイズ
  kDlReceived,   // DLサイズ
  kDlPercent,    // %
  kDlState,      // 状態
  kDlUrl,        // URL
  kDlStartTime,  // 開始時
  kDlPath,       // Pass
};

// Cells of the resume list: the same columns, the seventh being the time the row was made.
enum ResumeCell : std::size_t {
  kRsName = 0,
  kRsSize,
  kRsOnDisk,
  kRsPercent,
  kRsState,
  kRsUrl,
  kRsMadeTime,  // 登録時
  kRsPath,
};

// The download list with its row counter: RowCounter starts at 0 with the program and only
// grows, so row ids stay unique while it runs. UI thread only.
class DownloadList : public ReportList {
 public:
  // RowCounter + 1, the new value.
  long long NextRowId() { return ++row_counter_; }
  long long RowCounter() const { return row_counter_; }

 private:
  long long row_counter_ = 0;
};

// The resume list: a new row's caption is the number of rows before it. UI thread only.
class ResumeList : public ReportList {};

}  // namespace zarn

namespace zarn {

// A cell's number with every "," removed ("1,200" is 1200, "-1" is -1); nullopt when the rest
// is not a whole decimal integer.
std::optional<long long> CellInteger(std::string_view cell);
// A cell text without its thousands separators.
std::string WithoutSeparators(std::string_view cell);

}  // namespace zarn
