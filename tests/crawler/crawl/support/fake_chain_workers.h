#pragma once

#include <algorithm>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "crawler/crawl/chain_workers.h"
#include "crawler/crawl/crawl_state.h"

namespace zarn {

// Chain workers that run only when the test lets them: each start is queued with what the
// worker will do to the crawl state; RunWorkers runs queued workers in start order, each
// followed by its end event, as the main thread would see them.
class FakeChainWorkers : public ChainWorkers {
 public:
  explicit FakeChainWorkers(CrawlState& state) : state_(state) {}

  // What a page worker does by default: takes every page of the crawl list.
  std::function<void(CrawlState&, const PageWorkerSettings&)> page_work =
      [](CrawlState& state, const PageWorkerSettings&) {
        while (!state.CrawlList.empty()) state.CrawlList.pop_front();
      };
  // What a download worker does by default: takes every candidate.
  std::function<void(CrawlState&, const DownloadWorkerSettings&)> download_work =
      [](CrawlState& state, const DownloadWorkerSettings&) {
        while (!state.CandidateList.empty()) state.CandidateList.pop_front();
      };

  void StartPageWorker(const PageWorkerSettings& settings, std::function<void()> ended) override {
    ++page_starts;
    page_settings.push_back(settings);
    queue_.push_back([this, settings, ended = std::move(ended)] {
      page_work(state_, settings);
      ended();
    });
  }
  void StartDownloadWorker(const DownloadWorkerSettings& settings,
                           std::function<void()> ended) override {
    ++download_starts;
    max_in_flight_downloads = std::max(max_in_flight_downloads, ++downloads_in_flight_);
    queue_.push_back([this, settings, ended = std::move(ended)] {
      download_work(state_, settings);
      --downloads_in_flight_;
      ended();
    });
  }

  // Runs queued workers (and the ones they lead to) until none is left or `max_workers`
  // have run; returns how many ran.
  int RunWorkers(int max_workers = 10000) {
    int ran = 0;
    while (!queue_.empty() && ran < max_workers) {
      auto next = std::move(queue_.front());
      queue_.pop_front();
      next();
      ++ran;
    }
    return ran;
  }
  // Runs the queued worker at `position` (0 is the oldest) and its end event: a worker that
  // ends before one started earlier.
  void RunAt(std::size_t position) {
    auto next = std::move(queue_.at(position));
    queue_.erase(queue_.begin() + static_cast<std::ptrdiff_t>(position));
    next();
  }
  std::size_t Waiting() const { return queue_.size(); }

  int page_starts = 0;
  int download_starts = 0;
  // The most download workers that existed at once.
  int max_in_flight_downloads = 0;
  std::vector<PageWorkerSettings> page_settings;

 private:
  CrawlState& state_;
  int downloads_in_flight_ = 0;
  std::deque<std::function<void()>> queue_;
};

}  // namespace zarn
