#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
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
  enum class Kind { kAdded, kCells, kCleared };
  Kind kind;
  std::size_t row = 0;         // kAdded, kCells
  bool scroll_to_row = false;  // kAdded: select the new row and scroll it into view
};

// The rows of the download list (ListView1) or the resume list (ListView3). Rows are found by
// caption, searching from the last row, where the active rows are; captions need not be
// unique. UI thread only.
class ReportList {
 public:
  using Listener = std::function<void(const ReportListChange&)>;

  void SetListener(Listener listener) { listener_ = std::move(listener); }

  std::size_t Append(ReportRow row, bool scroll_to_row = false);
  // The index of the last row with `caption`, or nullopt.
  std::optional<std::size_t> FindFromLast(const std::string& caption) const;
  void SetCell(std::size_t row, std::size_t cell, std::string text);
  void Clear();

  std::size_t size() const { return rows_.size(); }
  bool empty() const { return rows_.empty(); }
  const ReportRow& row(std::size_t index) const { return rows_[index]; }
  const std::vector<ReportRow>& rows() const { return rows_; }

 private:
  void Notify(const ReportListChange& change) const {
    if (listener_) listener_(change);
  }

  std::vector<ReportRow> rows_;
  Listener listener_;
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
