#pragma once

#include <array>
#include <cstddef>

namespace zarn::story {

// Every text the story pane tells, in UTF-8, kept together in story_texts.cpp. A line break
// inside a text is "\n". Placeholders are filled when the text is told:
//   {name}       the heroine's name          {keyword}   the run's folder keyword
//   {time}       the current time            {damage}    files completed × the slot's factor
//   {word5}      5th learned keyword word    {word6}     6th learned keyword word

inline constexpr std::size_t kPrologueLines = 95;
inline constexpr std::size_t kBattleLines = 15;
inline constexpr std::size_t kMilestones = 5;
inline constexpr std::size_t kCreditLines = 6;

// The pane's first text: the heroine arrives and is about to say her name (slot 1 ends the
// sentence).
extern const std::array<const char*, kPrologueLines> kPrologue;

// The text of story slot `slot` (1..5, 11..24); the fallback text for any other number.
const char* SlotText(int slot);

// Battle lines 0..12, and the two that speak of learned words: each with its words (when
// eleven or more are known) and without.
extern const std::array<const char*, kBattleLines> kBattle;
extern const char* const kBattleKindOfWord;     // variant 13 with {word6}
extern const char* const kBattleRelatedToWord;  // variant 14 with {word5}

// The volume milestones, stage 0→1 up to 4→5.
extern const std::array<const char*, kMilestones> kMilestoneTexts;

// The credits: the title line, the six closing lines and the last word.
extern const char* const kCreditsTitle;
extern const std::array<const char*, kCreditLines> kCreditLines6;
extern const char* const kCreditsLast;

}  // namespace zarn::story
