#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <unordered_set>

#include "browser/lists/list_model.h"
#include "browser/lists/prefetch_queue.h"
#include "browser/lists/visited_urls.h"

namespace vorlane {

// Which Top-list rows the prefetch queue holds: a window of rows below the selected one (none
// while no row is selected, as while a list fills), re-aimed when the selection moves, so that
// walking a list of thousands fetches only what lies just ahead. A row is queued when its Url
// contains "http", it is no series row ("<next>"), series mode has not processed it, the store does
// not already hold it, and it has not been handed to the threads before in this list. UI thread
// only; the queue locks itself.
class PrefetchWindow {
 public:
  PrefetchWindow(const ListModel& top, PrefetchQueue& queue, const VisitedUrls& visited)
      : top_(top), queue_(queue), visited_(visited) {}

  // How many rows the window spans (at least one).
  void SetRows(int rows) { rows_ = rows < 1 ? 1 : static_cast<std::size_t>(rows); }
  std::size_t Rows() const { return rows_; }
  // Tells whether the store already holds a page for an address (shown without a fetch).
  void SetStoredTest(std::function<bool(const std::string&)> stored) {
    stored_ = std::move(stored);
  }

  // A new Top list: nothing queued, nothing handed.
  void Start();
  // A row was appended: queued when it lies inside the window below the selected row.
  void RowAppended(std::size_t row);
  // The selection moved to a row: the addresses that fell out of the window leave the queue,
  // those that came into it are queued.
  void Reaim();

 private:
  std::size_t First() const;
  void Offer(std::size_t row);

  const ListModel& top_;
  PrefetchQueue& queue_;
  const VisitedUrls& visited_;
  std::size_t rows_ = 10;
  std::function<bool(const std::string&)> stored_;
  // Addresses queued in this list and not withdrawn again: waiting, or taken by a thread.
  std::unordered_set<std::string> handed_;
};

}  // namespace vorlane
