/*
 * Writes story text to a stream as UTF-8 and remembers whether the last line is still open.
 */
#include "crawler/story/stream_story_pane.h"

#include "common/codeset.h"

namespace zarn {

void StreamStoryPane::Append(const std::string& text) {
  if (text.empty()) return;
  std::string utf8 = common::Cp932ToUtf8(text);
  std::string lines;
  lines.reserve(utf8.size());
  for (char c : utf8) {
    if (c != '\r') lines += c;
  }
  out_ << lines << std::flush;
  // A text of nothing but "\r" writes no characters, so the earlier state stands.
  line_open_ = !lines.empty() ? lines.back() != '\n' : line_open_;
}

void StreamStoryPane::EndLine() {
  if (!line_open_) return;
  out_ << '\n' << std::flush;
  line_open_ = false;
}

}  // namespace zarn
