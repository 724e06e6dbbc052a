#include "crawler/story/story_teller.h"

#include <gtest/gtest.h>

#include "common/sj.h"
#include "crawler/download/download_steps.h"
#include "crawler/story/story_texts.h"
#include "crawler/story/support/story_fixture.h"

namespace zarn {
namespace {

class StoryTellerTest : public StoryFixture {
 protected:
  // A collect run started on a page titled "kw".
  void CollectRun() {
    settings().address_box.text = "http://127.0.0.1/";
    view_.location_name = "kw";
    driver_->Collect();
  }
  std::size_t Count(const std::string& text, const std::string& part) const {
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
  }
};

TEST_F(StoryTellerTest, ThePaneStartsWithTheNinetyFiveLinePrologue) {
  EXPECT_EQ(teller_->StoryLineCount(), 95);
  // One break fewer than lines: the last line stays open for the name told by the first run.
  EXPECT_EQ(Count(Text(), "\n"), 94u);
  for (const char* line : story::kPrologue) ASSERT_NE(line, nullptr);
  // It ends with the heroine about to say her name.
  EXPECT_TRUE(Text().ends_with("わたしの名前は……"));
  EXPECT_EQ(pane_.scrolled_at.size(), 1u);
}

TEST_F(StoryTellerTest, TheFirstRunTellsTheFullOpeningAndTheSecondADemon) {
  CollectRun();
  const std::string first = Told();
  // Slot 1 finishes the prologue's sentence with her name, slot 11 names the keyword's boss.
  EXPECT_TRUE(first.starts_with("\nHero。Heroです！」")) << first;
  EXPECT_NE(first.find("『kw』"), std::string::npos);
  EXPECT_TRUE(first.ends_with("10:20:30\n"));
  EXPECT_GE(teller_->StoryLineCount(), 97);
  // Six texts, each after a line break and followed by a scroll.
  EXPECT_EQ(pane_.scrolled_at.size(), 1u + 6u);

  const struct {
    int draw;
    bool legend;  // slot 21 tells the legend of the engine table
  } later_runs[] = {{0, false}, {1, true}};
  for (const auto& run : later_runs) {
    const std::size_t before = Text().size();
    // The queued draw picks the later opening: 0 tells it without the legend, 1 with it.
    random_.Queue(run.draw);
    CollectRun();
    const std::string told = Text().substr(before);
    EXPECT_EQ(told.find("Heroです"), std::string::npos) << told;
    EXPECT_NE(told.find("『kw』"), std::string::npos) << told;
    EXPECT_EQ(told.find("[zarn_ser.ini]") != std::string::npos, run.legend) << told;
  }
}

TEST_F(StoryTellerTest, AnEmptyNameAnswerMakesTheHeroineLise) {
  settings().user_name.clear();
  // With no name set, the run asks for one; the empty answer gives the default, which is also
  // stored in the settings.
  dialogs_.input_answers.push_back(std::string());
  CollectRun();
  EXPECT_TRUE(Told().starts_with("\nリセ。リセです！」")) << Told();
  EXPECT_EQ(settings().user_name, common::Sj("リセ"));
}

TEST_F(StoryTellerTest, TheRunsEndIsToldByTheFilesCompletedWithCreditsAbove4524) {
  state().FolderKeyword = "kw";
  const struct {
    const char* panel;
    const char* told;  // a part of the ending told
    bool credits;
  } cases[] = {
      {"", "弱すぎて", false},
      {"0", "弱すぎて", false},
      {"50", "弱すぎて", false},
      {"51", "夕焼け", false},
      {"251", "121986 のダメージ", false},
      {"1000", "754000 のダメージ", false},
      {"4524", "3411096 のダメージ", false},
      {"4525", "3411850 のダメージ", true},
  };
  for (const auto& c : cases) {
    const std::size_t before = Text().size();
    window_->SetStatusPanel(3, c.panel);
    driver_->EndRun();
    teller_->FinishCredits();
    const std::string told = Text().substr(before);
    EXPECT_NE(told.find(c.told), std::string::npos) << c.panel << told;
    EXPECT_EQ(told.find("--ZARN Tidecrest--") != std::string::npos, c.credits) << c.panel;
    EXPECT_EQ(told.find("つづく？") != std::string::npos, c.credits) << c.panel;
  }
}

TEST_F(StoryTellerTest, TheCreditsWaitOnTheClockWithoutBlocking) {
  teller_->PlayCredits();
  // The title is there at once; the rest comes with the clock.
  EXPECT_NE(Told().find("--ZARN Tidecrest--"), std::string::npos);
  EXPECT_EQ(Told().find(story::kCreditLines6[0]), std::string::npos);
  EXPECT_TRUE(teller_->CreditsPlaying());
  clock_.Advance(500);
  EXPECT_NE(Told().find(story::kCreditLines6[0]), std::string::npos);
  EXPECT_EQ(Told().find(story::kCreditLines6[1]), std::string::npos);
  // The last credit line is due 2600 ms after the first, at 3100 ms in all; this stops at 3099.
  // The closing words follow at 3700 and the final scroll at 4300.
  clock_.Advance(600 + 500 + 500 + 500 + 500 - 1);
  EXPECT_EQ(Told().find("つづく？"), std::string::npos);
  clock_.Advance(1);
  EXPECT_NE(Told().find(story::kCreditLines6[5]), std::string::npos);
  clock_.Advance(600);
  EXPECT_TRUE(Told().ends_with("\n\nつづく？"));
  const std::size_t scrolls = pane_.scrolled_at.size();
  EXPECT_TRUE(teller_->CreditsPlaying());
  clock_.Advance(600);
  EXPECT_FALSE(teller_->CreditsPlaying());
  EXPECT_EQ(pane_.scrolled_at.size(), scrolls + 1);  // the last scroll after the last wait
}

TEST_F(StoryTellerTest, AStoryToldDuringTheCreditsComesAfterThem) {
  teller_->PlayCredits();
  teller_->TellStory(13);
  // The clock has not moved, so it was the new story that made the remaining credits appear first.
  const std::string told = Told();
  EXPECT_LT(told.find("つづく？"), told.find("ファイルエネルギー"));
  clock_.Advance(10000);
  EXPECT_EQ(Told(), told);
}

TEST_F(StoryTellerTest, FixedTokensAndTheFallback) {
  state().FolderKeyword = "kw";
  // Slots 0, 6, 10 and 25 get the fallback, checked by both its start and its end. An empty string
  // in a column matches anything.
  const struct {
    int slot;
    const char* starts;  // what the text after its line break begins with ("" = anything)
    const char* holds;
    const char* ends;
  } cases[] = {
      {12, "Another combo! Super Arts!", "F・ブレイク", ""},
      {19, "Another combo! Super Arts!", "", ""},
      {14, "", "Hero", "Game Over"},
      {15, "", "おしまい。 10:20:30", "10:20:30\n"},
      {16, "", "おしまい。 10:20:30", "10:20:30\n"},
      {17, "", "", "10:20:30\n"},
      {18, "", "オーバードライブ", "10:20:30\n"},
      {21, "", "[zarn_ser.ini]", ""},
      {24, "", "検索後即座にDLする", ""},
      {0, "くそ", "", "くそ"},
      {6, "くそ", "", "くそ"},
      {10, "くそ", "", "くそ"},
      {25, "くそ", "", "くそ"},
  };
  for (const auto& c : cases) {
    const std::size_t before = Text().size();
    teller_->TellStory(c.slot);
    const std::string told = Text().substr(before);
    ASSERT_TRUE(told.starts_with("\n")) << c.slot;
    EXPECT_TRUE(told.substr(1).starts_with(c.starts)) << c.slot << told;
    EXPECT_NE(told.find(c.holds), std::string::npos) << c.slot << told;
    EXPECT_TRUE(told.ends_with(c.ends)) << c.slot << told;
  }
}

TEST_F(StoryTellerTest, BattleLinesAndTheLearnedWords) {
  // Variants 13 and 14 need more than ten learned words to name one: with 10 they tell a fixed
  // text, with 11 they name w5 and w4.
  const struct {
    int variant;
    int words;
    const char* holds;
  } cases[] = {
      {3, 0, "Page combo! Arts!"}, {5, 0, "Page combo! Arts!"}, {9, 0, "Page combo! Arts!"},
      {13, 10, "似たものばかり"},  {14, 10, "何かを守って"},    {13, 11, "『w5』の仲間"},
      {14, 11, "『w4』と関係"},
  };
  for (const auto& c : cases) {
    state().KeywordWords.clear();
    for (int i = 0; i < c.words; ++i) state().KeywordWords.push_back("w" + std::to_string(i));
    const std::size_t before = Text().size();
    random_.Queue(c.variant);
    teller_->TellBattleLine();
    const std::string told = Text().substr(before);
    EXPECT_NE(told.find(c.holds), std::string::npos) << c.variant << " " << told;
    if (c.variant == 3 || c.variant == 5 || c.variant == 9) {
      EXPECT_TRUE(told.starts_with("\nPage combo! Arts!")) << told;
    }
  }
  // Every variant can be drawn; none is missing.
  for (const char* line : story::kBattle) EXPECT_NE(line, nullptr);
}

TEST_F(StoryTellerTest, VolumeMilestonesOfAFirstDownload) {
  DownloadList list;
  ResumeList resume;
  DownloadSteps steps({state(), *window_, list, resume, teller_.get()});
  // 2'000'000 bytes are about 1953 KB and pass only the 1M mark; 20'000'000'000 pass all five
  // milestones in one call, told from small to large.
  const struct {
    std::int64_t bytes;
    std::vector<const char*> told;
  } cases[] = {
      {1023 * 1024, {}},
      {2'000'000, {"1M F・ブレイク"}},
      {11'000'000, {"1M F・ブレイク", "10M F・ブレイク"}},
      {20'000'000'000, {"1M F", "10M F", "100M F", "1G F", "10G"}},
  };
  for (const auto& c : cases) {
    // Both go back to zero so that each case counts as a first download; otherwise the stage
    // reached by the case before would silence its milestones.
    state().VolumeKB = 0;
    state().MilestoneStage = 0;
    const std::size_t before = Text().size();
    steps.AddVolume(c.bytes);
    const std::string told = Text().substr(before);
    std::size_t at = 0;
    for (const char* part : c.told) {
      at = told.find(part, at);
      ASSERT_NE(at, std::string::npos) << c.bytes << " " << part << told;
    }
    // Each milestone text holds the time once, so counting the times also catches a milestone too
    // many.
    EXPECT_EQ(Count(told, "10:20:30"), c.told.size()) << c.bytes;
    EXPECT_EQ(state().MilestoneStage, static_cast<int>(c.told.size()));
  }
  // Each milestone once per run: a second large file tells nothing more.
  const std::size_t before = Text().size();
  steps.AddVolume(20'000'000'000);
  EXPECT_EQ(Text().size(), before);
}

TEST_F(StoryTellerTest, StopTellsGameOverEvenWithNothingDownloaded) {
  CollectRun();
  CompleteResultsPage(PageWithLinks({{"http://a.example/1.html", "one"}}));
  ASSERT_GT(state().RunningChains, 0);
  driver_->Stop();
  EXPECT_TRUE(Told().ends_with("Game Over")) << Told();
  EXPECT_EQ(window_->Panels()[3], "");
}

TEST_F(StoryTellerTest, ALongPaneCountsItsLinesWithoutReadingThem) {
  const int start = teller_->StoryLineCount();
  // Text 13 is one line, opened by its own break, so each call adds one to the count and makes one
  // append; the one extra append is the prologue.
  for (int i = 0; i < 100000; ++i) teller_->TellStory(13);
  EXPECT_EQ(teller_->StoryLineCount(), start + 100000);
  EXPECT_EQ(pane_.appends, 1 + 100000);
}

}  // namespace
}  // namespace zarn
