#include "crawler/program/unwatched_row_limit.h"

namespace zarn {

UnwatchedRowLimit::UnwatchedRowLimit(ReportList& list, DownloadListSeam& rows,
                                     const ZarnSettings& settings, platform::UiThread& ui)
    : list_(list), rows_(rows), settings_(settings), ui_(ui) {
  list_.SetListener([this](const ReportListChange& change) { Changed(change); });
}

UnwatchedRowLimit::~UnwatchedRowLimit() { list_.SetListener(nullptr); }

void UnwatchedRowLimit::Changed(const ReportListChange& change) {
  if (change.kind != ReportListChange::Kind::kAdded || posted_) return;
  if (settings_.download_list_rows < 0 ||
      list_.size() <= static_cast<std::size_t>(settings_.download_list_rows)) {
    return;
  }
  // Not from inside the list's own change: the row being added is still being added.
  posted_ = true;
  ui_.Post([weak = std::weak_ptr<UnwatchedRowLimit*>(self_)] {
    const auto self = weak.lock();
    if (!self) return;
    (*self)->posted_ = false;
    (*self)->rows_.LimitRows();
  });
}

}  // namespace zarn
