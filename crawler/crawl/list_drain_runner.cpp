/*
 * Empties one crawl list, chosen by member pointer, without acting on its entries; both Run
 * overloads ignore their settings and share one loop.
 */
#include "crawler/crawl/list_drain_runner.h"

namespace zarn {

ListDrainRunner::ListDrainRunner(CrawlWorkerContext context, CaseFoldedList CrawlState::*list)
    : context_(context),
      list_(list),
      stop_flag_(context.state.StopFlag),
      end_flag_(context.state.EndFlag) {}

void ListDrainRunner::Run(const PageWorkerSettings&, const platform::StopToken& stop) {
  Drain(stop);
}

void ListDrainRunner::Run(const DownloadWorkerSettings&, const platform::StopToken& stop) {
  Drain(stop);
}

void ListDrainRunner::Drain(const platform::StopToken& stop) {
  for (;;) {
    if (stop.StopRequested() || stop_flag_->load() || end_flag_->load()) return;
    bool took = false;
    // Testing and popping in one main-thread call keeps another chain from emptying the list in
    // between.
    const bool ran = context_.ui.Call([&] {
      CaseFoldedList& entries = context_.state.*list_;
      if (entries.empty()) return;
      entries.pop_front();
      took = true;
    });
    // Ends when the call did not run or the list was empty.
    if (!ran || !took) return;
  }
}

}  // namespace zarn
