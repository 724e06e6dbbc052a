#include "crawler/download/cemetery_keeper.h"

#include "crawler/download/cemetery_file.h"

namespace zarn {

CemeteryKeeper::CemeteryKeeper(platform::Clock& clock, ResumeList& resume, DownloadList& downloads,
                               std::function<bool()> save)
    : resume_(resume), downloads_(downloads), save_(std::move(save)), timer_(clock.CreateTimer()) {
  timer_->SetInterval(kIntervalMs);
  timer_->SetCallback([this] { Tick(); });
  resume_.SetWatcher(this);
  downloads_.SetWatcher(this);
}

CemeteryKeeper::~CemeteryKeeper() {
  timer_->SetEnabled(false);
  resume_.SetWatcher(nullptr);
  downloads_.SetWatcher(nullptr);
}

void CemeteryKeeper::SetKeeping(bool on) {
  timer_->SetEnabled(on);
  if (on) written_set_ = CutOffSet();
}

void CemeteryKeeper::ListChanged(const ReportList& list, const ReportListChange& change) {
  if (&list == &resume_) {
    resume_changed_ = true;
    return;
  }
  // Only a new row, a state, a received count or a reorder can change the set.
  if (change.kind != ReportListChange::Kind::kCells || change.cell == kDlState ||
      change.cell == kDlReceived) {
    downloads_changed_ = true;
  }
}

std::string CemeteryKeeper::CutOffSet() const {
  std::string set;
  for (const ReportRow& row : downloads_.rows()) {
    if (CutOffDownload(row)) set += row.caption + ',';
  }
  return set;
}

void CemeteryKeeper::Tick() {
  std::string set = downloads_changed_ ? CutOffSet() : written_set_;
  if (!resume_changed_ && set == written_set_) {
    downloads_changed_ = false;
    return;
  }
  if (!save_()) return;  // a full disk: tried again at the next tick, the old file kept
  resume_changed_ = false;
  downloads_changed_ = false;
  written_set_ = std::move(set);
}

}  // namespace zarn
