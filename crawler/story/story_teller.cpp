/*
 * Turns story events into CP932 text and appends it to the pane, keeping a line count on the way.
 * Slots, battle lines and milestones go through Fill, which replaces placeholders, and then Tell,
 * which first finishes any running credits. The credits are a queue of steps that RunCredits works
 * through, either pausing on the timer or in one go. All text passes through Append, since the
 * count is right only if nothing else writes to the pane.
 */
#include "crawler/story/story_teller.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string_view>

#include "common/codeset.h"
#include "common/sj.h"
#include "crawler/story/story_texts.h"

namespace zarn {
namespace {

constexpr int kFilesPanel = 3;
constexpr int kSlotTopDamage = 15;
constexpr int kSlotCompanionDamage = 16;
constexpr std::int64_t kTopDamagePerFile = 754;
constexpr std::int64_t kCompanionDamagePerFile = 486;
// Variants 13 and 14 speak of learned words once this many are known.
constexpr std::size_t kWordsForWordLines = 11;

// Each milestone is passed when the volume in KB exceeds its limit at its stage.
constexpr std::int64_t kMilestoneAboveKb[story::kMilestones] = {1023, 10239, 102399, 1023999,
                                                                10239999};
constexpr int kCreditWaitsMs[story::kCreditLines] = {600, 500, 500, 500, 500, 600};
constexpr int kTitleWaitMs = 500;
constexpr int kLastWaitMs = 600;

// The number in a status panel; an empty or unreadable panel counts as 0.
std::int64_t PanelCount(const std::string& text) {
  // from_chars leaves the value untouched when it fails, so the 0 set here is the result for
  // unreadable text; "12 files" gives 12.
  std::int64_t value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// UTF-8 text of the story with "\n" line breaks, as CP932 with CR LF.
std::string Cp932Lines(std::string_view utf8) {
  std::string out;
  std::size_t start = 0;
  // The bound is inclusive so that a final break ends in an empty last piece: "a\n" gives "a", CR
  // LF, then nothing.
  while (start <= utf8.size()) {
    const std::size_t end = std::min(utf8.find('\n', start), utf8.size());
    out += common::Utf8ToCp932(utf8.substr(start, end - start));
    if (end == utf8.size()) break;
    out += "\r\n";
    start = end + 1;
  }
  return out;
}

}  // namespace

StoryTeller::StoryTeller(StoryServices services)
    : services_(std::move(services)), credit_timer_(services_.clock.CreateTimer()) {
  credit_timer_->SetCallback([this] {
    // Switched off first, which makes each wait fire once; RunCredits arms the timer again if
    // another wait follows.
    credit_timer_->SetEnabled(false);
    RunCredits(true);
  });
  std::string prologue;
  for (std::size_t i = 0; i < story::kPrologueLines; ++i) {
    if (i > 0) prologue += "\r\n";
    prologue += common::Utf8ToCp932(story::kPrologue[i]);
  }
  Append(prologue);
  services_.pane.Scroll();
}

void StoryTeller::Append(const std::string& text) {
  if (text.empty()) return;
  // Lines as a memo counts them: a final line break opens no line of its own.
  breaks_ += std::count(text.begin(), text.end(), '\n');
  // "a\r\nb" has one break and counts as two lines; "a\r\n" has one break and counts as one.
  ends_with_break_ = text.back() == '\n';
  const std::int64_t lines = breaks_ + (ends_with_break_ ? 0 : 1);
  lines_ = static_cast<int>(std::min<std::int64_t>(lines, std::numeric_limits<int>::max()));
  services_.pane.Append(text);
}

std::string StoryTeller::Fill(const char* text, std::int64_t damage) const {
  // Placeholders are found in the UTF-8 template; the values are CP932 and go in as they are.
  const std::string_view tmpl(text);
  std::string out;
  std::size_t done = 0;
  while (done < tmpl.size()) {
    const std::size_t open = tmpl.find('{', done);
    const std::size_t close = open == std::string_view::npos ? open : tmpl.find('}', open);
    // An opening brace without a closing one ends the search, and the rest is copied as it stands.
    if (close == std::string_view::npos) break;
    out += Cp932Lines(tmpl.substr(done, open - done));
    const std::string_view name = tmpl.substr(open + 1, close - open - 1);
    const CaseFoldedList& words = services_.state.KeywordWords;
    if (name == "name") {
      out += services_.window.settings().user_name;
    } else if (name == "keyword") {
      out += services_.state.FolderKeyword;
    } else if (name == "time") {
      out += common::FormatLongTime(services_.now());
    } else if (name == "damage") {
      out += std::to_string(damage);
    } else if (name == "word5" && words.size() > 4) {
      out += words[4];
    } else if (name == "word6" && words.size() > 5) {
      out += words[5];
    }
    // An unknown name, or word5 or word6 with too few words learned, has added nothing, so its
    // placeholder simply vanishes. The search goes on in the template, so braces inside a
    // filled-in value are not expanded.
    done = close + 1;
  }
  if (done < tmpl.size()) out += Cp932Lines(tmpl.substr(done));
  return out;
}

void StoryTeller::Tell(const std::string& text) {
  // Must come before the append, or the remaining credits would land after this text.
  FinishCredits();
  Append("\r\n" + text);
  services_.pane.Scroll();
}

void StoryTeller::TellStory(int slot) {
  std::int64_t damage = 0;
  if (slot == kSlotTopDamage || slot == kSlotCompanionDamage) {
    // With 3 files the top slot gives 3 × 754 = 2262 and the companion slot 3 × 486 = 1458.
    const std::int64_t files = PanelCount(services_.window.Panels()[kFilesPanel]);
    damage = files * (slot == kSlotTopDamage ? kTopDamagePerFile : kCompanionDamagePerFile);
  }
  Tell(Fill(story::SlotText(slot), damage));
}

void StoryTeller::TellBattleLine() {
  // The draw is used directly as an index into kBattle, so it has to stay within 0..14.
  const int variant = services_.random.Below(static_cast<int>(story::kBattleLines));
  const bool words_known = services_.state.KeywordWords.size() >= kWordsForWordLines;
  const char* text = story::kBattle[static_cast<std::size_t>(variant)];
  if (variant == 13 && words_known) text = story::kBattleKindOfWord;
  if (variant == 14 && words_known) text = story::kBattleRelatedToWord;
  Tell(Fill(text));
}

void StoryTeller::VolumeAdded(std::int64_t volume_kb) {
  int& stage = services_.state.MilestoneStage;
  // Raising the stage inside the loop lets one call pass several milestones: 20000 KB at stage 0
  // exceeds 1023 and 10239, tells both texts and stops at stage 2. Exactly 1023 KB passes none.
  for (std::size_t i = 0; i < story::kMilestones; ++i) {
    if (stage != static_cast<int>(i) || volume_kb <= kMilestoneAboveKb[i]) continue;
    Tell(Fill(story::kMilestoneTexts[i]));
    stage = static_cast<int>(i) + 1;
  }
}

void StoryTeller::PlayCredits() {
  // Credits already playing are told to their end before the queue is cleared, so none of their
  // steps are lost.
  FinishCredits();
  credits_.clear();
  next_credit_ = 0;
  credits_.push_back({"\r\n\r\n\r\n"});
  credits_.push_back({Cp932Lines(story::kCreditsTitle) + "\r\n", true, kTitleWaitMs});
  for (std::size_t i = 0; i < story::kCreditLines; ++i) {
    credits_.push_back({Cp932Lines(story::kCreditLines6[i]) + "\r\n\r\n", true, kCreditWaitsMs[i]});
  }
  credits_.push_back({Cp932Lines(story::kCreditsLast), false, kLastWaitMs});
  // The last word is appended without scrolling; this empty step adds no text and only scrolls to
  // it once the wait is over.
  credits_.push_back({"", true, 0});
  RunCredits(true);
}

void StoryTeller::RunCredits(bool wait) {
  while (next_credit_ < credits_.size()) {
    // The index moves on before the step is told, so the timer's next run starts at the following
    // step. The reference stays valid because Append does not touch the queue.
    const CreditStep& step = credits_[next_credit_++];
    Append(step.text);
    if (step.scroll) services_.pane.Scroll();
    if (wait && step.wait_ms > 0 && next_credit_ < credits_.size()) {
      credit_timer_->SetInterval(step.wait_ms);
      credit_timer_->SetEnabled(true);
      return;
    }
  }
}

void StoryTeller::FinishCredits() {
  if (!CreditsPlaying()) return;
  // Stops the pending wait, since the remaining steps are now told without pauses.
  credit_timer_->SetEnabled(false);
  RunCredits(false);
}

}  // namespace zarn
