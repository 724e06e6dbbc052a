#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "browser/core/command_table.h"
#include "browser/core/history_box_model.h"
#include "browser/core/page_navigator.h"
#include "browser/lists/list_model.h"
#include "browser/lists/navigation/list_navigation_host.h"
#include "browser/lists/navigation/list_walk_events.h"
#include "browser/lists/top_list_fill.h"
#include "common/liveness.h"
#include "platform/ui_thread.h"

namespace vorlane {

// Walking the lists: moves through the Top list by one and by thirty rows, clicks and
// double-clicks of the three lists, the wheel over them, heading jumps, up and down a folder
// level, the `CheckBox5` rule for the second URL, and the list-pane cycle. Each move selects a
// row and opens its address through the page navigator. UI thread only; everything given to
// it is borrowed and outlives it.
class ListNavigation {
 public:
  struct Parts {
    ListModel& top;
    ListModel& mid;
    ListModel& btm;
    TopListFill& fill;
    CommandTable& commands;
    PageNavigator& pages;
    HistoryBoxModel& url_box;  // ComboBox1
    ListNavigationHost& host;
    platform::UiThread& ui;
  };
  explicit ListNavigation(Parts parts);

  // The local-file walk and the favourites subscribe here. Observers are borrowed and
  // unsubscribe before they go.
  void Subscribe(ListWalkObserver& observer) { observers_.push_back(&observer); }
  void Unsubscribe(ListWalkObserver& observer) { std::erase(observers_, &observer); }

  // Attaches the handlers of Action17-Action20, Button1-Button4 and Action7 to the commands.
  void AttachCommands();

  // Moves the Top list's selection by k rows (k = -30, -1, +1, +30) and opens the row.
  void Move(int k);

  void TopClick(std::size_t row);
  void TopDoubleClick(std::size_t row);
  void MidClick(std::size_t row);
  void BtmClick(std::size_t row);
  // `CheckBox5` was clicked and is now `ticked`.
  void SecondUrlToggled(bool ticked);
  bool OpensSecondUrl() const { return open_second_url_; }
  void SetOpensSecondUrl(bool ticked) { open_second_url_ = ticked; }

  void TopWheel(bool down);
  void MidWheel(bool down);
  void BtmWheel(bool down);

  void NextHeading();      // "↓": next heading
  void PreviousHeading();  // "↑": previous heading
  void LevelUp();          // "UP"
  void LevelDown();        // "DN"
  void CycleListPane();    // the list-pane cycle

  // The folder of the local-file list started last (trailing separator kept).
  const std::string& CurrentLocalFolder() const { return current_local_folder_; }
  void SetCurrentLocalFolder(std::string folder) { current_local_folder_ = std::move(folder); }

  // A Top-list row's second URL: its Url2, or its Url when Url2 is a marker or empty.
  std::string SecondUrl(std::size_t row) const;

 private:
  // Opens a row's address through the page navigator; the empty mark opens nothing.
  void OpenRowUrl(const std::string& url);
  void SelectAndShow(ListId id, ListModel& list, std::size_t row);
  void SideWheel(ListId id, ListModel& list, int url_column, bool down);
  void JumpToHeading(bool down);
  void ListFolder(const std::string& folder);
  // Lets pending UI events run; false when they destroyed this object. Row indices taken before
  // must be checked again afterwards: the events may have changed the lists.
  bool LetEventsRun();

  template <typename Fn>
  void Tell(Fn fn);

  Parts p_;
  std::vector<ListWalkObserver*> observers_;
  bool open_second_url_ = false;
  std::string current_local_folder_;
  common::Liveness liveness_;
};

}  // namespace vorlane
