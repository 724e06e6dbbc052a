#pragma once

#include <string>

namespace zarn {

// The story pane Memo1 as the story sees it: text is only ever appended. UI thread only; the
// story does not own it.
class StoryPane {
 public:
  virtual ~StoryPane() = default;
  // Appends CP932 text at the end; "\r\n" is a line break.
  virtual void Append(const std::string& text) = 0;
  // Scroll: the last line made visible, the caret put at its start.
  virtual void Scroll() = 0;
};

// A pane that keeps nothing (a headless run told to be quiet).
class DiscardingStoryPane : public StoryPane {
 public:
  void Append(const std::string&) override {}
  void Scroll() override {}
};

}  // namespace zarn
