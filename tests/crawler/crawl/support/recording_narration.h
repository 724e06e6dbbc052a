#pragma once

#include <string>
#include <vector>

#include "crawler/crawl/narration.h"

namespace zarn {

// Records what the crawl tells, in order: "slot N", "battle" and "credits".
class RecordingNarration : public Narration {
 public:
  void TellStory(int slot) override { told.push_back("slot " + std::to_string(slot)); }
  void TellBattleLine() override { told.push_back("battle"); }
  void PlayCredits() override { told.push_back("credits"); }
  int StoryLineCount() const override { return line_count; }

  std::vector<std::string> told;
  int line_count = 95;
};

}  // namespace zarn
