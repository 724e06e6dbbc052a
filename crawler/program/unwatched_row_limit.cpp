#include "crawler/program/unwatched_row_limit.h"

#include "common/sj.h"
#include "crawler/download/download_file.h"

namespace zarn {

UnwatchedRowLimit::UnwatchedRowLimit(ReportList& list, platform::UiThread& ui)
    : list_(list), ui_(ui) {
  list_.SetListener([this](const ReportListChange& change) { Changed(change); });
}

UnwatchedRowLimit::~UnwatchedRowLimit() { list_.SetListener(nullptr); }

void UnwatchedRowLimit::Changed(const ReportListChange& change) {
  if (change.kind != ReportListChange::Kind::kAdded || posted_ || list_.size() <= kRows) return;
  // Not from inside the list's own change: the row being added is still being added.
  posted_ = true;
  ui_.Post([weak = std::weak_ptr<UnwatchedRowLimit*>(self_)] {
    if (const auto self = weak.lock()) (*self)->DropEndedRows();
  });
}

void UnwatchedRowLimit::DropEndedRows() {
  posted_ = false;
  if (list_.size() <= kRows) return;
  const std::string& running = common::Sj(kStateRunning);
  list_.RemoveIf([&](const ReportRow& row) { return row.cells[kDlState] != running; });
}

}  // namespace zarn
