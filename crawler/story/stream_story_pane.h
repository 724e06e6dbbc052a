#pragma once

#include <ostream>
#include <string>

#include "crawler/story/story_pane.h"

namespace zarn {

// The story pane of a run without a window: every text goes to `out` as it is told, in UTF-8
// with "\n" line breaks, so each line of the pane is one line of the stream. The stream is
// flushed after every text, so a terminal shows the tale as it goes. Not owned; UI thread only.
class StreamStoryPane : public StoryPane {
 public:
  explicit StreamStoryPane(std::ostream& out) : out_(out) {}
  void Append(const std::string& text) override;
  void Scroll() override {}
  // Ends the last line, when it is open (the program is about to end).
  void EndLine();

 private:
  std::ostream& out_;
  bool line_open_ = false;
};

}  // namespace zarn
