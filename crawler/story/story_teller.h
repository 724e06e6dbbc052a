#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/date_time.h"
#include "crawler/crawl/crawl_state.h"
#include "crawler/crawl/narration.h"
#include "crawler/crawl/random_source.h"
#include "crawler/download/download_seams.h"
#include "crawler/shell/main_window_model.h"
#include "crawler/story/story_pane.h"
#include "platform/timer.h"

namespace zarn {

// What the story reads and writes. None is owned; all outlive the teller.
struct StoryServices {
  StoryPane& pane;
  MainWindowModel& window;  // the heroine's name (User_name), files completed (status panel 3)
  CrawlState& state;        // FolderKeyword, KeywordWords, MilestoneStage
  RandomSource& random;
  platform::Clock& clock;  // the credits' waits
  std::function<common::DateTime()> now = common::Now;
};

// The story pane's teller: the prologue at start, the story slots, the battle lines, the
// volume milestones and the credits, with their placeholders filled. It counts the pane's
// lines itself, so a pane of any length costs nothing to ask. The credits wait on a timer,
// never by blocking: while they play, anything else told first finishes them, so the story
// keeps its order. UI thread only.
class StoryTeller : public Narration, public VolumeMilestones {
 public:
  // Appends the prologue.
  explicit StoryTeller(StoryServices services);

  // Narration
  void TellStory(int slot) override;
  void TellBattleLine() override;
  void PlayCredits() override;
  int StoryLineCount() const override { return lines_; }

  // VolumeMilestones: every milestone the run's volume has passed beyond its stage
  // (MilestoneStage, which the driver resets at each run), in order.
  void VolumeAdded(std::int64_t volume_kb) override;

  // The credits still waiting are told at once (a program about to end).
  void FinishCredits();
  bool CreditsPlaying() const { return next_credit_ < credits_.size(); }

 private:
  struct CreditStep {
    std::string text;
    bool scroll = true;
    int wait_ms = 0;  // after the step
  };

  void Append(const std::string& text);
  // `text` with its placeholders filled, in CP932 with CR LF line breaks.
  std::string Fill(const char* text, std::int64_t damage = 0) const;
  void Tell(const std::string& text);
  // The credit steps from the next one on; `wait`: stop at the next wait and arm the timer.
  void RunCredits(bool wait);

  StoryServices services_;
  std::int64_t breaks_ = 0;
  int lines_ = 0;
  bool ends_with_break_ = false;
  std::unique_ptr<platform::Timer> credit_timer_;
  std::vector<CreditStep> credits_;
  std::size_t next_credit_ = 0;
};

}  // namespace zarn
