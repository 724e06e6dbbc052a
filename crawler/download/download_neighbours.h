#pragma once

#include "crawler/crawl/crawl_driver.h"
#include "crawler/download/report_list.h"

namespace zarn {

// What the crawl asks of the download engine: the download list emptied at the start of every
// cycle. Main thread only; the list is not owned.
class DownloadNeighbours : public CrawlNeighbours {
 public:
  explicit DownloadNeighbours(DownloadList& list) : list_(list) {}
  void EmptyDownloadList() override { list_.Clear(); }

 private:
  DownloadList& list_;
};

}  // namespace zarn
