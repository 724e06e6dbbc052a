#pragma once

#include <optional>
#include <string>

#include "crawler/download/download_steps.h"
#include "crawler/download/report_list.h"
#include "crawler/download/resume_task.h"
#include "crawler/shell/main_window_model.h"

namespace zarn {

// The main-thread steps of the resume workers: one short step each, called through
// UiThread::Call while the worker waits. A worker's row is found by its caption from the last
// row; a row that is gone is not updated. None of the parts is owned. Main thread only.
class ResumeSteps {
 public:
  ResumeSteps(ResumeList& list, MainWindowModel& window, DownloadSteps& counters)
      : list_(list), window_(window), counters_(counters) {}

  // The row's state cell "実行"; status panel 5 := the URL.
  void StartRow(const ResumeTask& task);
  // The percent and received (offset + received) cells; status panel 2.
  void ShowProgress(const ResumeTask& task);
  // Counted as a completed file, and its size added to the volume (no story milestones).
  void Completed(const ResumeTask& task);
  void ShowMessage(const std::string& message);
  // The row's file could not be written: no space, or a folder that cannot be written.
  void DiskTrouble(FolderFault fault, const std::string& url) { counters_.DiskTrouble(fault, url); }
  // "----" or empty becomes "Error"; the state and percent cells; a completed FTP row shows
  // its size as received.
  void FinishRow(ResumeTask& task);
  // A row still "実行" becomes "Error".
  void MarkInterrupted(const ResumeTask& task);

 private:
  std::optional<std::size_t> RowOf(const ResumeTask& task) const {
    return list_.FindFromLast(task.row_id);
  }

  ResumeList& list_;
  MainWindowModel& window_;
  DownloadSteps& counters_;
};

}  // namespace zarn
