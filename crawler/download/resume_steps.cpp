/*
 * Writes a resume worker's progress and outcome into its list row, the status panels and the
 * shared counters. Each row step looks the row up afresh, because rows can be moved, sorted or
 * deleted between two steps and an index kept from earlier could name another one.
 */
#include "crawler/download/resume_steps.h"

#include "common/date_time.h"
#include "common/sj.h"

namespace zarn {
namespace {

inline constexpr int kPanelReceived = 2;
inline constexpr int kPanelMessage = 5;

}  // namespace

void ResumeSteps::StartRow(const ResumeTask& task) {
  if (auto row = RowOf(task)) list_.SetCell(*row, kRsState, common::Sj(kStateRunning));
  window_.SetStatusPanel(kPanelMessage, task.url);
}

void ResumeSteps::ShowProgress(const ResumeTask& task) {
  if (auto row = RowOf(task)) {
    list_.SetCell(*row, kRsPercent, std::to_string(task.percent));
    // Total counts from the start of the file: offset 5000 and 1500 received show 6,500 here,
    // while the panel below shows 1500.
    list_.SetCell(*row, kRsOnDisk, common::FormatThousands(task.Total()));
  }
  window_.SetStatusPanel(kPanelReceived, std::to_string(task.received));
}

void ResumeSteps::Completed(const ResumeTask& task) {
  counters_.CountCompleted(task.message);
  counters_.AddVolume(task.size, false);
}

void ResumeSteps::ShowMessage(const std::string& message) {
  window_.SetStatusPanel(kPanelMessage, message);
}

void ResumeSteps::FinishRow(ResumeTask& task) {
  // The task itself is changed even when its row is gone. Its state is still empty when an FTP
  // connection failed before StartRow.
  if (task.Is(kStateNone) || task.Is("")) task.state = kStateError;
  const auto row = RowOf(task);
  if (!row) return;
  list_.SetCell(*row, kRsState, common::Sj(task.state));
  list_.SetCell(*row, kRsPercent, std::to_string(task.percent));
  if (task.ftp && task.Is(kStateDone)) {
    list_.SetCell(*row, kRsOnDisk, common::FormatThousands(task.size));
  }
}

void ResumeSteps::MarkInterrupted(const ResumeTask& task) {
  const auto row = RowOf(task);
  // An outcome already written by FinishRow stays.
  if (row && list_.row(*row).cells[kRsState] == common::Sj(kStateRunning)) {
    list_.SetCell(*row, kRsState, common::Sj(kStateError));
  }
}

}  // namespace zarn
