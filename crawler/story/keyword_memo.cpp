/*
 * Copies the learned words into the memo's own lines on a repeating timer and then tells the
 * listener.
 */
#include "crawler/story/keyword_memo.h"

namespace zarn {
namespace {
constexpr int kRefreshMs = 60000;
}  // namespace

KeywordMemo::KeywordMemo(platform::Clock& clock, MainWindowModel& window, const CrawlState& state)
    : window_(window), state_(state), timer_(clock.CreateTimer()) {
  timer_->SetInterval(kRefreshMs);
  timer_->SetCallback([this] { Refresh(); });
  timer_->SetEnabled(true);
}

void KeywordMemo::Refresh() {
  // While unchecked, the old lines stay and the listener hears nothing.
  if (!window_.values().show_keyword_memo) return;
  lines_ = state_.KeywordWords.ToVector();
  if (listener_) listener_();
}

}  // namespace zarn
