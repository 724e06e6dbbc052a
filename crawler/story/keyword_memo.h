#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "crawler/crawl/crawl_state.h"
#include "crawler/shell/main_window_model.h"
#include "platform/timer.h"

namespace zarn {

// The keyword memo Memo4: every 60 seconds, while "見る" (CheckBox20) is checked, its lines
// become the keyword's learned words (KeywordWords). The Qt layer shows Lines() when told.
// None of the given objects is owned; all outlive the memo. UI thread only.
class KeywordMemo {
 public:
  KeywordMemo(platform::Clock& clock, MainWindowModel& window, const CrawlState& state);

  const std::vector<std::string>& Lines() const { return lines_; }
  // Told after the lines were replaced.
  void SetListener(std::function<void()> listener) { listener_ = std::move(listener); }
  // One minute passed.
  void Refresh();

 private:
  MainWindowModel& window_;
  const CrawlState& state_;
  std::unique_ptr<platform::Timer> timer_;
  std::vector<std::string> lines_;
  std::function<void()> listener_;
};

}  // namespace zarn
