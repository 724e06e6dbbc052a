#pragma once

#include <array>
#include <chrono>

#include "browser/core/command_table.h"
#include "browser/lists/keep_going_flags.h"
#include "browser/lists/list_model.h"
#include "browser/lists/prefetch_queue.h"
#include "browser/lists/prefetch_window.h"
#include "browser/lists/top_row.h"
#include "browser/lists/visited_urls.h"
#include "platform/background_task.h"
#include "platform/ui_thread.h"

namespace vorlane {

// Everything the Top list's fill protocol works on. Borrowed; all must outlive the fill.
struct TopListParts {
  ListModel& top;
  PrefetchQueue& prefetch_queue;
  const VisitedUrls& visited;
  KeepGoingFlags& flags;
  CommandTable& commands;
  platform::UiThread& ui;
  // The workers a new Top list stops: the page probe and the local-file walk start theirs here.
  platform::BackgroundTasks& list_work;
};

// How long a new Top list waits for the list workers to end before it goes on without them.
inline constexpr std::chrono::milliseconds kListWorkStopWait{2000};

// The protocol by which every source fills the Top list (`BeginList`, `AddRow`,
// `EndList`) with the prefetch window it keeps queued, the enabling of the list commands from
// the list's size and selection
// (`UpdateListCommands`, `UpdateTopListMenu`, selection change) and the heading commands `N1`
// and `N2`. UI thread only.
class TopListFill : public ListObserver {
 public:
  explicit TopListFill(TopListParts parts);
  ~TopListFill() override;
  TopListFill(const TopListFill&) = delete;
  TopListFill& operator=(const TopListFill&) = delete;

  void BeginList();
  void AddRow(const TopRow& record);
  void EndList();
  void UpdateListCommands();
  void UpdateTopListMenu();
  // The Top list's selected row changed (the user, a move or a fill): `N1`, `N2`, `N4`
  // follow it. Runs on every selection change of the model.
  void SelectionChanged() override;
  // `N1` "見出し追加" and `N2` "見出し削除" on the selected row.
  void AddHeading();
  void RemoveHeading();

  // The prefetch window's span in rows and the store's test for pages it holds already.
  void SetPrefetchWindow(int rows) { window_.SetRows(rows); }
  void SetStoredTest(std::function<bool(const std::string&)> stored) {
    window_.SetStoredTest(std::move(stored));
  }

 private:
  TopListParts parts_;
  PrefetchWindow window_;
  // `UpdateTopListMenu` runs for every appended row.
  std::array<CommandTable::Id, 4> popmenu_on_rows_;  // Action2, WEB1, zarn2, N3
};

}  // namespace vorlane
