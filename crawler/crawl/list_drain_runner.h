#pragma once

#include <atomic>
#include <memory>

#include "crawler/crawl/chain_workers.h"

namespace zarn {

// A stand-in worker for a half of a chain whose real worker is not attached: it takes the
// entries of one crawl list off its front, one main-thread step each, until the list is empty,
// the run is stopped or the shutdown has begun, and does nothing with them. Thread-safe as a
// runner: Run keeps nothing but the context it was given.
class ListDrainRunner : public PageWorkerRunner, public DownloadWorkerRunner {
 public:
  // `list` is the list drained: &CrawlState::CrawlList or &CrawlState::CandidateList.
  ListDrainRunner(CrawlWorkerContext context, CaseFoldedList CrawlState::*list);

  void Run(const PageWorkerSettings& settings, const platform::StopToken& stop) override;
  void Run(const DownloadWorkerSettings& settings, const platform::StopToken& stop) override;

 private:
  void Drain(const platform::StopToken& stop);

  CrawlWorkerContext context_;
  CaseFoldedList CrawlState::*list_;
  std::shared_ptr<std::atomic<bool>> stop_flag_;
  std::shared_ptr<std::atomic<bool>> end_flag_;
};

}  // namespace zarn
