#include "browser/pages/highlighter.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "browser/pages/page_window.h"
#include "browser/pages/search_words.h"
#include "browser/pages/text_range_slots.h"

namespace vorlane {

using platform::FindOutcome;
using platform::TextRangeResult;
using platform::TextRangeStep;
using Kind = platform::TextRangeStep::Kind;

namespace {

bool Idle(const PageWindow& window) {
  return !window.View().Busy() && window.View().GetReadyState() == platform::ReadyState::kComplete;
}

}  // namespace

// One run of HighlightSelection. It is kept alive by the callback of its pending batch only:
// when the view drops that callback (its window went), the run goes with it.
class Highlighter::Run : public std::enable_shared_from_this<Run> {
 public:
  Run(PageWindow& window, std::vector<std::string> words, bool scroll, int slot,
      std::shared_ptr<int> running)
      : window_(window),
        alive_(window.Watch()),
        words_(std::move(words)),
        scroll_(scroll),
        slot_(slot),
        running_(std::move(running)) {
    ++*running_;
  }
  ~Run() { --*running_; }

  void Start() { Send({{Kind::kReadFacts}}, &Run::FactsRead); }

 private:
  using Next = void (Run::*)(const TextRangeResult&);

  // Sends one batch and goes on with `next`, unless the window or its page went meanwhile.
  void Send(std::vector<TextRangeStep> steps, Next next) {
    window_.View().RunTextRange(slot_, std::move(steps),
                                [self = shared_from_this(), next](TextRangeResult result) {
                                  if (self->alive_.Alive()) ((*self).*next)(result);
                                });
  }

  // The page's facts: a page with too many spans stays as it is (it may have been highlighted
  // many times already); an inline frame keeps the run in the page's own document. A page in
  // standards mode is highlighted like any other (the text ranges work on it). A count that
  // could not be read passes.
  void FactsRead(const TextRangeResult& result) {
    if (result.facts.spans > kSpanLimit) return;
    iframes_ = std::max(result.facts.iframes, 0);
    frames_ = std::max(result.facts.frames, 0);
    if (iframes_ == 0 && frames_ >= 2) {
      Send({{Kind::kFocusFrame, 1}}, &Run::SecondFrameFocused);
      return;
    }
    StartDocument(-1);
  }

  void SecondFrameFocused(const TextRangeResult&) { StartDocument(-1); }

  // `document` -1 is the page's own document, 0.. its frames.
  void StartDocument(int document) {
    if (document >= frames_) return;
    if (!Idle(window_)) return;
    if (document >= 0 && iframes_ != 0) return;
    document_ = document;
    StartWord(0);
  }

  void StartWord(std::size_t word) {
    if (word >= words_.size()) {
      StartDocument(document_ + 1);
      return;
    }
    word_ = word;
    passes_ = 0;
    Pass({{Kind::kFromSelection, document_}});
  }

  // Passes: each extends the range to the end of the document, finds the word and pastes
  // the highlight over the hit; a batch carries several, and ends at the first miss (the
  // first hit to be scrolled to goes alone, measured before its paste).
  void Pass(std::vector<TextRangeStep> steps) {
    if (passes_ >= kPassesPerWord) {
      StartWord(word_ + 1);
      return;
    }
    if (!Idle(window_)) return;
    if (scroll_ && hits_ == 0) {
      ++passes_;
      steps.push_back({Kind::kExtendToEnd});
      steps.push_back({Kind::kFind, 0, words_[word_]});
      steps.push_back({Kind::kMeasure});
      Send(std::move(steps), &Run::FirstHitMeasured);
      return;
    }
    const int passes = std::min(kPassesPerBatch, kPassesPerWord - passes_);
    for (int i = 0; i < passes; ++i) {
      steps.push_back({Kind::kExtendToEnd});
      steps.push_back({Kind::kFind, 0, words_[word_]});
      steps.push_back(Paste());
    }
    passes_ += passes;
    Send(std::move(steps), &Run::Passed);
  }

  TextRangeStep Paste() const {
    return {Kind::kPasteAround, 0, HighlightOpening(HighlightColour(word_)),
            std::string(kHighlightClosing)};
  }

  // A miss (or the end of the document) goes on with the next word; a failure ends the run.
  bool GoesOn(const TextRangeResult& result) {
    if (result.failed) return false;
    if (result.find == FindOutcome::kFound) return true;
    StartWord(word_ + 1);
    return false;
  }

  void Passed(const TextRangeResult& result) {
    if (!GoesOn(result)) return;
    ++hits_;
    Pass({});
  }

  // The first hit comes to the middle of the view: the page's scroll position plus the hit's
  // distance from the top of the window, less half the view's height.
  void FirstHitMeasured(const TextRangeResult& result) {
    if (!GoesOn(result)) return;
    ++hits_;
    if (!Idle(window_)) return;
    const int top = result.scroll_top + result.offset_top - result.view_height / 2;
    Send({{Kind::kSetScrollTop, top}, Paste()}, &Run::Pasted);
  }

  void Pasted(const TextRangeResult& result) {
    if (result.failed) return;
    Pass({});
  }

  PageWindow& window_;
  common::LivenessWatch alive_;
  std::vector<std::string> words_;
  bool scroll_;
  int slot_;
  std::shared_ptr<int> running_;
  int iframes_ = 0;
  int frames_ = 0;
  int document_ = -1;
  std::size_t word_ = 0;
  int passes_ = 0;
  int hits_ = 0;
};

Highlighter::Highlighter()
    : running_(std::make_shared<int>(0)), next_slot_(text_range_slots::kFirstHighlight) {}

Highlighter::~Highlighter() = default;

void Highlighter::HighlightSelection(PageWindow& window, const std::string& text,
                                     bool scroll_to_first_hit) {
  if (text.empty() || !Idle(window)) return;
  const int slot = next_slot_++;
  std::make_shared<Run>(window, SearchWords(text), scroll_to_first_hit, slot, running_)->Start();
}

}  // namespace vorlane
