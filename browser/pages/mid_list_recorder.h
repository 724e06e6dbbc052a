#pragma once

#include <string>
#include <unordered_set>

#include "browser/core/command_table.h"
#include "browser/lists/list_filter.h"
#include "browser/lists/list_model.h"
#include "browser/lists/navigation/list_navigation_host.h"
#include "browser/pages/page_events.h"
#include "browser/pages/page_frame.h"
#include "common/liveness.h"
#include "platform/ui_thread.h"

namespace vorlane {

// What the Mid-list recorder works on. Borrowed; all must outlive it.
struct MidListParts {
  ListModel& mid;  // ListView2
  const ListFilter& filter;
  const ListFocusQuery& focus;
  ListNavigationHost& host;  // scrolls the Mid list
  CommandTable& commands;
  platform::UiThread& ui;
};

// The Mid list as the history of visited pages: every title a page window reports records its
// page (the second half of the title change; the page windows keep a nested report of the same
// window from coming here). A title holding "http 404" is not recorded, an empty one becomes
// "none", the Mid list's avoid rules apply, and nothing is recorded while the Mid list has the
// keyboard focus. A page seen before moves its row to the end under its old ID. UI thread only.
class MidListRecorder : public PageObserver {
 public:
  explicit MidListRecorder(MidListParts parts) : p_(parts) {}

  void TitleChanged(PageWindow& window, const std::string& title) override;
  // Records a visit of `location` with `title` (the steps after the title change's checks of
  // the window).
  void Record(const std::string& location, std::string title);

  // `MidUrls`: the addresses that have had a Mid-list row; never emptied.
  bool Known(const std::string& url) const { return mid_urls_.contains(url); }
  // Takes the addresses of the rows the Mid list holds (restored from the last run) as known.
  void RememberListed();

 private:
  void Append(const std::string& caption, const std::string& url, const std::string& title);
  void MoveSelectedToEnd();
  // Moves the first row of `url` to the end with `title`; false when there is none (letting
  // pending events run after each row that is not it).
  bool MoveToEnd(const std::string& url, const std::string& title);

  MidListParts p_;
  std::unordered_set<std::string> mid_urls_;
  common::Liveness liveness_;
};

}  // namespace vorlane
