#pragma once

#include "crawler/crawl/crawl_driver.h"
#include "crawler/download/report_list.h"

namespace zarn {

class ResumeCommands;

// What the crawl asks of the download engine: the download list emptied at the start of every
// cycle, and how many resume workers run (the stop command acts while any does). Main thread
// only; nothing is owned.
class DownloadNeighbours : public CrawlNeighbours {
 public:
  explicit DownloadNeighbours(DownloadList& list, const ResumeCommands* resume = nullptr)
      : list_(list), resume_(resume) {}
  void EmptyDownloadList() override { list_.Clear(); }
  int RunningResumeWorkers() const override;
  // The resume commands, once they exist (they need the crawl driver this serves).
  void SetResume(const ResumeCommands* resume) { resume_ = resume; }

 private:
  DownloadList& list_;
  const ResumeCommands* resume_;
};

}  // namespace zarn
