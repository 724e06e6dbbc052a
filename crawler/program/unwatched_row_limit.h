#pragma once

#include <cstddef>

#include "common/liveness.h"
#include "crawler/download/report_list.h"
#include "crawler/shell/zarn_settings.h"
#include "platform/ui_thread.h"

namespace zarn {

// The download list of a run without a window: nobody sees its rows, and no step reads a row
// once its download has ended, so the list holds about as many as the smallest row limit the
// window offers ("ダウンリストの最大表示行"), whatever the setting says. Once an added row takes
// the list past that, the rows that are not running go, as the minute's row limit drops them, at
// the next turn of the event loop: a run of many thousand files otherwise holds a row for each.
// Running rows stay, so what a cut-off download leaves in the resume file is the same. Takes the
// list's listener, which only a view would use; gives it back when destroyed. Main thread only;
// nothing is owned.
class UnwatchedRowLimit {
 public:
  static constexpr std::size_t kRows = static_cast<std::size_t>(kListRowsRange.min);

  UnwatchedRowLimit(ReportList& list, platform::UiThread& ui);
  ~UnwatchedRowLimit();
  UnwatchedRowLimit(const UnwatchedRowLimit&) = delete;
  UnwatchedRowLimit& operator=(const UnwatchedRowLimit&) = delete;

 private:
  void Changed(const ReportListChange& change);
  void DropEndedRows();

  ReportList& list_;
  platform::UiThread& ui_;
  bool posted_ = false;
  // A limit posted but not yet run does nothing once this object is gone.
  common::Liveness liveness_;
};

}  // namespace zarn
