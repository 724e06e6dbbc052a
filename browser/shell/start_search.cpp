/*
 * Holds a search back until the first top-level completion, then runs it once.
 */
#include "browser/shell/start_search.h"

#include <utility>

namespace vorlane {

StartSearch::StartSearch(PageEvents& events, std::function<void()> run)
    : events_(events), run_(std::move(run)) {
  events_.Subscribe(*this);
}

StartSearch::~StartSearch() { events_.Unsubscribe(*this); }

void StartSearch::DocumentComplete(PageWindow&, const std::string&, bool top_level) {
  if (!top_level || !run_) return;
  events_.Unsubscribe(*this);
  // Emptied before the call, so Pending() is already false while the search runs.
  std::function<void()> run = std::move(run_);
  run_ = nullptr;
  run();
}

}  // namespace vorlane
