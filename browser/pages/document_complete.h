#pragma once

#include <string>

#include "browser/core/command_table.h"
#include "browser/core/history_box_model.h"
#include "browser/lists/list_model.h"
#include "browser/pages/highlighter.h"
#include "browser/pages/page_events.h"
#include "browser/pages/series_pages.h"
#include "common/liveness.h"
#include "platform/web_view.h"

namespace vorlane {

class PageWindows;

// What a page window does when its top-level document completes: the last-modified text into
// status panel 3 (not for local files), the scroll position restored from the memory of
// `UrlNav`, then either series processing (a keyword search is pending, or the selected Top
// row is a "next" row) or, while the marker is checked, the search words marked. The document
// is read once, after completion, and the steps run when it arrives; completions of frames do
// nothing. UI thread only; everything given to it outlives it.
//
// A "next" row whose page is on screen already (a move with Ctrl held opens the row's second
// address, which for the row before a "next" row is that next page) would never complete
// again when the row is chosen: its page is taken as it stands when the row is selected.
class DocumentCompleteHandler : public PageObserver, public ListObserver {
 public:
  DocumentCompleteHandler(PageWindows& pages, SeriesPages& series, ListModel& top,
                          const CommandTable& commands, const HistoryBoxModel& keyword_box);
  ~DocumentCompleteHandler() override;
  DocumentCompleteHandler(const DocumentCompleteHandler&) = delete;
  DocumentCompleteHandler& operator=(const DocumentCompleteHandler&) = delete;

  // Where the search words are marked on a completed page (nullptr: nowhere).
  void AttachMarker(SearchWordMarking* marker) { marker_ = marker; }

  void DocumentComplete(PageWindow& window, const std::string& url, bool top_level) override;
  // The Top list's selection moved.
  void SelectionChanged() override;

 private:
  // What was known when the document completed.
  struct Completion {
    std::string url;       // the completed address
    std::string location;  // the window's location then
    bool series = false;   // series mode applied
    int generation = 0;    // the series then
  };
  void Complete(PageWindow& window, const Completion& completion,
                const platform::DocumentSnapshot& page);
  // Scroll restore; true when the page's position is settled without the marker's scroll.
  bool RestoreScroll(PageWindow& window, const std::string& url, const std::string& location,
                     const platform::DocumentSnapshot& page);
  void Mark(PageWindow& window, const platform::DocumentSnapshot& page, bool scroll_to_first_hit);

  PageWindows& pages_;
  SeriesPages& series_;
  ListModel& top_;
  const CommandTable& commands_;
  const HistoryBoxModel& keyword_box_;
  SearchWordMarking* marker_ = nullptr;
  common::Liveness liveness_;
};

}  // namespace vorlane
