#pragma once

#include "crawler/crawl/crawl_driver.h"
#include "crawler/download/download_seams.h"
#include "crawler/download/report_list.h"

namespace zarn {

class ResumeCommands;

// What the crawl asks of the download engine: the download list emptied at the start of every
// cycle, how many resume workers run (the stop command acts while any does), and the external
// download manager's folder at a run's start while its box is checked. Main thread only;
// nothing is owned (the manager is null when there is none).
class DownloadNeighbours : public CrawlNeighbours {
 public:
  explicit DownloadNeighbours(DownloadList& list, const ResumeCommands* resume = nullptr,
                              ExternalDownloadManager* manager = nullptr)
      : list_(list), resume_(resume), manager_(manager) {}
  void EmptyDownloadList() override { list_.Clear(); }
  int RunningResumeWorkers() const override;
  void RequestDownloadManagerFolder(const std::string& keyword) override {
    if (manager_ && manager_->Checked()) manager_->NewFolder(keyword);
  }
  // The resume commands, once they exist (they need the crawl driver this serves).
  void SetResume(const ResumeCommands* resume) { resume_ = resume; }

 private:
  DownloadList& list_;
  const ResumeCommands* resume_;
  ExternalDownloadManager* manager_;
};

}  // namespace zarn
