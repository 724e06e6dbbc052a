#pragma once

#include <functional>
#include <string>

#include "browser/pages/page_events.h"

namespace vorlane {

// The keyword search asked for on the command line (`--search`): it runs once the first page
// the program opens at its start has completed, as if the words had been typed into the
// keyword box then, so that the start page's own completion is never taken for a result page.
// UI thread only; it unsubscribes itself from `events`, which must outlive it.
class StartSearch : public PageObserver {
 public:
  // `run` is the search itself, called once.
  StartSearch(PageEvents& events, std::function<void()> run);
  ~StartSearch() override;
  StartSearch(const StartSearch&) = delete;
  StartSearch& operator=(const StartSearch&) = delete;

  bool Pending() const { return static_cast<bool>(run_); }
  void DocumentComplete(PageWindow& window, const std::string& url, bool top_level) override;

 private:
  PageEvents& events_;
  std::function<void()> run_;
};

}  // namespace vorlane
