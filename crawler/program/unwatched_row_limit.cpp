#include "crawler/program/unwatched_row_limit.h"

#include "crawler/download/download_list_commands.h"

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
  ui_.Post([this, alive = liveness_.Watch()] {
    if (alive.Alive()) DropEndedRows();
  });
}

void UnwatchedRowLimit::DropEndedRows() {
  posted_ = false;
  DropEndedRowsBeyond(list_, kRows);
}

}  // namespace zarn
