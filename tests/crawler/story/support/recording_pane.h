#pragma once

#include <string>

#include "crawler/story/story_pane.h"

namespace zarn {

// A story pane that keeps what it was given: the whole text (CP932, CR LF) and the scrolls.
class RecordingPane : public StoryPane {
 public:
  void Append(const std::string& text) override {
    this->text += text;
    ++appends;
  }
  void Scroll() override { scrolled_at.push_back(text.size()); }

  std::string text;
  int appends = 0;
  std::vector<std::size_t> scrolled_at;  // the text's length at each scroll
};

}  // namespace zarn
