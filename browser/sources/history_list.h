#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "browser/lists/keep_going_flags.h"
#include "browser/lists/navigation/list_navigation_host.h"
#include "browser/lists/top_list_fill.h"
#include "browser/pages/page_events.h"
#include "browser/pages/page_status_bar.h"
#include "common/liveness.h"
#include "platform/background_task.h"
#include "platform/history_store.h"
#include "platform/ui_thread.h"

namespace vorlane {

// A history entry's last visit as the history list shows it: local date and time text, to two
// seconds (the odd second is dropped); a time before the Unix epoch gives the zero date-time.
std::string HistoryDateText(std::int64_t unix_seconds);

// Whether the history list shows an address: web pages over http and https only.
bool ListedInHistory(const std::string& url);

// The browsing history: visits recorded as page windows complete top-level pages and report
// titles (`RecordVisit`) and the history as a Top list newest first (`ListHistory`: the
// store is read on a worker, so that a slow or crafted database cannot hold the window, and the
// rows are added on the UI thread); the shell's `Action33` clears it. UI thread only; what it is
// given is borrowed and outlives it.
class HistoryList : public PageObserver {
 public:
  struct Parts {
    TopListFill& fill;
    KeepGoingFlags& flags;
    ListNavigationHost& host;
    platform::UiThread& ui;
    PageStatusBar& status;  // the bar's panels, repainted as they change
    platform::HistoryStore& store;
    std::function<std::int64_t()> unix_now;  // the wall clock, Unix seconds
    platform::BackgroundTasks& tasks;        // where the store is read; shutdown stops it
  };
  explicit HistoryList(Parts parts);

  void RecordVisit(const std::string& url, const std::string& title);
  void DocumentComplete(PageWindow& window, const std::string& url, bool top_level) override;
  void TitleChanged(PageWindow& window, const std::string& title) override;

  void ListHistory();

 private:
  // The listing's second half, on the UI thread once the store has been read: the rows of
  // `entries`, unless a newer listing or another list source has begun meanwhile.
  void ListEntries(std::vector<platform::HistoryEntry> entries, int listing);
  // Tells the status bar when the store had to begin a new database.
  void ReportReplacedDatabase();
  // Lets pending UI events run; false when the listing is to stop (this object is gone or the
  // keep-going flag was cleared).
  bool LetEventsRun();

  Parts p_;
  int listing_ = 0;  // counts the listings begun, so that only the newest adds rows
  common::Liveness liveness_;
};

}  // namespace vorlane
