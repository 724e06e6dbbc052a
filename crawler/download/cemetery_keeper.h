#pragma once

#include <functional>
#include <memory>
#include <string>

#include "crawler/download/report_list.h"
#include "platform/timer.h"

namespace zarn {

// Keeps Cemetery.csv current while the program runs, so that a crash, a kill or a power cut
// loses no failed or interrupted download: whenever the resume list changes, or the set of
// downloads running with bytes received does, the file is written again (through `save`,
// whole and renamed into place), at most once per interval. Watches both lists. UI thread
// only; the lists are not owned and must outlive the keeper.
class CemeteryKeeper : public ReportListWatcher {
 public:
  static constexpr int kIntervalMs = 2000;

  CemeteryKeeper(platform::Clock& clock, ResumeList& resume, DownloadList& downloads,
                 std::function<bool()> save);
  ~CemeteryKeeper() override;
  CemeteryKeeper(const CemeteryKeeper&) = delete;
  CemeteryKeeper& operator=(const CemeteryKeeper&) = delete;

  // From the start-up's load to the shutdown's save.
  void SetKeeping(bool on);

  void ListChanged(const ReportList& list, const ReportListChange& change) override;

 private:
  void Tick();
  // The captions of the downloads that would go into the file now.
  std::string CutOffSet() const;

  ResumeList& resume_;
  DownloadList& downloads_;
  std::function<bool()> save_;
  std::unique_ptr<platform::Timer> timer_;
  bool resume_changed_ = false;
  bool downloads_changed_ = false;
  std::string written_set_;
};

}  // namespace zarn
