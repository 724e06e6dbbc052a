/*
 * Finishes a page once its document is complete. Both entry points, a completion event and a move
 * of the Top selection, note the address and the series generation, ask the window for a snapshot
 * and go on in its callback. By then the series may have changed, so the noted generation is
 * compared with the current one before series processing. The selection path goes straight to that
 * processing, while the completion path first updates the status text and the scroll position.
 */
#include "browser/pages/document_complete.h"

#include "browser/core/command_ids.h"
#include "browser/pages/page_window.h"
#include "browser/pages/page_windows.h"
#include "browser/pages/search_words.h"
#include "common/cp932_text.h"

namespace vorlane {

DocumentCompleteHandler::DocumentCompleteHandler(PageWindows& pages, SeriesPages& series,
                                                 ListModel& top, const CommandTable& commands,
                                                 const HistoryBoxModel& keyword_box)
    : pages_(pages), series_(series), top_(top), commands_(commands), keyword_box_(keyword_box) {
  top_.AddObserver(this);
}

DocumentCompleteHandler::~DocumentCompleteHandler() { top_.RemoveObserver(this); }

void DocumentCompleteHandler::SelectionChanged() {
  const std::string url = series_.SelectedUntakenNextRow();
  if (url.empty()) return;
  for (int i = 0; i < pages_.TabCount(); ++i) {
    PageWindow& window = pages_.Tab(i);
    const platform::WebView& view = window.View();
    // The view must be at rest on exactly this address; a page still loading raises its own
    // completion later.
    if (view.LocationUrl() != url || view.Busy() ||
        view.GetReadyState() != platform::ReadyState::kComplete) {
      continue;
    }
    const Completion completion{url, url, true, series_.Generation()};
    window.TakeSnapshot([this, alive = liveness_.Watch(), &window,
                         completion](platform::DocumentSnapshot page) {
      // The liveness test comes first because the generation is read through this object.
      if (!alive.Alive() || completion.generation != series_.Generation()) return;
      if (series_.Process(window, completion.url, completion.location, pages_.LastNavUrl(), page)) {
        Mark(window, page, false);
      }
    });
    // One tab is enough: the first match in tab order is read and later tabs with the same address
    // are ignored.
    return;
  }
}

void DocumentCompleteHandler::DocumentComplete(PageWindow& window, const std::string& url,
                                               bool top_level) {
  if (!top_level) return;
  // The old engine's command that hides its tool bars has no counterpart here: this engine
  // shows no tool bars of its own, so there is nothing to hide.
  // Whether the page is a series page is decided now; a search started before its document
  // arrives begins a series of its own, which this page is not part of.
  const Completion completion{url, window.View().LocationUrl(), series_.Applies(),
                              series_.Generation()};
  // The read is dropped when the window goes first.
  window.TakeSnapshot(
      [this, alive = liveness_.Watch(), &window, completion](platform::DocumentSnapshot page) {
        if (alive.Alive()) Complete(window, completion, page);
      });
}

void DocumentCompleteHandler::Complete(PageWindow& window, const Completion& completion,
                                       const platform::DocumentSnapshot& page) {
  const std::string& url = completion.url;
  const std::string& location = completion.location;
  if (!common::ContainsNoCase(url, "file://")) {
    window.LastModifiedText = page.last_modified;
    pages_.Status().SetPanelText(3, window.LastModifiedText);
  }
  // This runs before the series checks because it also uses up the pending back/forward flag.
  // Returning earlier would leave the flag set, and a later, unrelated completion would be taken
  // for a back/forward move.
  const bool settled = RestoreScroll(window, url, location, page);
  if (completion.series) {
    // A page from an earlier series is neither processed nor marked, though its status text and
    // scroll position have been dealt with above.
    if (completion.generation != series_.Generation()) return;
    if (series_.Process(window, url, location, pages_.LastNavUrl(), page)) {
      Mark(window, page, false);
    }
    return;
  }
  Mark(window, page, !settled);
}

bool DocumentCompleteHandler::RestoreScroll(PageWindow& window, const std::string& url,
                                            const std::string& location,
                                            const platform::DocumentSnapshot& page) {
  // The flag belongs to all windows together, so the first completion to get here consumes it.
  if (pages_.BackForwardPending) {
    pages_.BackForwardPending = false;  // the engine restores the position itself
    return true;
  }
  // An address with a fragment has its own target position, so a remembered one must not override
  // it.
  if (location.find('#') != std::string::npos) return true;
  const std::optional<int> top = pages_.Scrolls().Find(url);
  if (!top) return false;
  if (page.has_document) window.View().ScrollTo(0, *top);
  // A remembered address counts as settled even when there is no document to scroll, which keeps
  // the marker from scrolling.
  return true;
}

void DocumentCompleteHandler::Mark(PageWindow& window, const platform::DocumentSnapshot& page,
                                   bool scroll_to_first_hit) {
  if (marker_ == nullptr || !commands_.Checked(cmd::kMarker) || !page.has_document) return;
  // The keyword text is read at this moment, so an edit made while the snapshot was under way is
  // what gets marked.
  marker_->HighlightSelection(window, BlankFullWidthSpaces(keyword_box_.Text()),
                              scroll_to_first_hit);
}

}  // namespace vorlane
