#pragma once

#include <memory>
#include <string>

namespace vorlane {

class PageWindow;

// Marks the search words in a page window's shown document (`HighlightSelection`). The marker
// command and document-complete processing call it. UI thread only.
class SearchWordMarking {
 public:
  virtual ~SearchWordMarking() = default;
  // Highlights every occurrence of the search words of `text` (SearchWords) in the page of
  // `window`, each word in its colour; with `scroll_to_first_hit` the first hit is scrolled
  // to the middle of the view.
  virtual void HighlightSelection(PageWindow& window, const std::string& text,
                                  bool scroll_to_first_hit) = 0;
};

// `HighlightSelection` on the text ranges of the page view. One run walks the page's own
// document and then its frames, word by word; every pass extends the range to the end of the
// document, finds the word and pastes the highlight around the hit. The engine runs scripts
// asynchronously, so a run goes on from one batch of range steps to the next, and the UI
// events run between batches (after every miss and every batch of pastes, and nowhere inside
// a batch).
// A run ends quietly when its window goes, when the window's browser is busy or not complete at
// a step, when a step fails, or when a page has more than 230 SPAN elements to begin with.
// Every word is searched at most 5,000 times per document. A batch carries up to 50 passes
// (every paste makes the page lay itself out again before the next event, which on a page
// with many hits would cost a layout per hit). Several runs may overlap; each has a range of
// its own. UI thread only.
class Highlighter : public SearchWordMarking {
 public:
  Highlighter();
  ~Highlighter() override;

  void HighlightSelection(PageWindow& window, const std::string& text,
                          bool scroll_to_first_hit) override;

  // How many runs are still going.
  int Running() const { return *running_; }

  static constexpr int kSpanLimit = 230;
  static constexpr int kPassesPerWord = 5000;
  static constexpr int kPassesPerBatch = 50;

 private:
  class Run;
  std::shared_ptr<int> running_;
  int next_slot_;
};

}  // namespace vorlane
