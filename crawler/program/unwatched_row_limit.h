#pragma once

#include <memory>

#include "crawler/download/report_list.h"
#include "crawler/shell/shell_seams.h"
#include "crawler/shell/zarn_settings.h"
#include "platform/ui_thread.h"

namespace zarn {

// The download list of a run without a window: nobody sees its rows, so they are held only up
// to "ダウンリストの最大表示行". Once an added row takes the list past the limit, the rows that
// are not running go (as the minute's row limit drops them) at the next turn of the event
// loop, not up to a minute later: a run of many thousand files otherwise holds a row for each.
// Running rows stay, so what a cut-off download leaves in the resume file is the same. Takes
// the list's listener, which only a view would use; gives it back when destroyed. Main thread
// only; nothing is owned.
class UnwatchedRowLimit {
 public:
  UnwatchedRowLimit(ReportList& list, DownloadListSeam& rows, const ZarnSettings& settings,
                    platform::UiThread& ui);
  ~UnwatchedRowLimit();
  UnwatchedRowLimit(const UnwatchedRowLimit&) = delete;
  UnwatchedRowLimit& operator=(const UnwatchedRowLimit&) = delete;

 private:
  void Changed(const ReportListChange& change);

  ReportList& list_;
  DownloadListSeam& rows_;
  const ZarnSettings& settings_;
  platform::UiThread& ui_;
  bool posted_ = false;
  // A limit posted but not yet run does nothing once this object is gone.
  std::shared_ptr<UnwatchedRowLimit*> self_ = std::make_shared<UnwatchedRowLimit*>(this);
};

}  // namespace zarn
