#include "crawler/crawl/crawl_driver.h"

#include <gtest/gtest.h>

#include "common/codeset.h"
#include "common/comma_text.h"
#include "common/file_io.h"
#include "common/sj.h"
#include "crawler/crawl/keyword_files.h"
#include "crawler/crawl/run_keyword.h"
#include "crawler/crawl/support/crawl_fixture.h"

namespace zarn {
namespace {

using Told = std::vector<std::string>;

// Builds the expected narration: Slots({1, 11}) gives "slot 1", "slot 11". Entries without a
// number, such as "battle" or "credits", have to be written out by the test.
Told Slots(std::initializer_list<int> slots) {
  Told told;
  for (int s : slots) told.push_back("slot " + std::to_string(s));
  return told;
}

std::vector<std::string> Pages(const std::string& site, int count) {
  std::vector<std::string> pages;
  for (int i = 0; i < count; ++i) pages.push_back(site + "/p" + std::to_string(i) + ".html");
  return pages;
}

class CrawlDriverTest : public CrawlFixture {};

TEST_F(CrawlDriverTest, AKeywordRunWithAnEmptyKeywordDoesNothing) {
  settings().search_to_down = true;
  driver_->Find();
  EXPECT_TRUE(view_.navigations.empty());
  EXPECT_TRUE(narration_.told.empty());
  EXPECT_TRUE(dialogs_.asked.empty());
  EXPECT_EQ(workers_->page_starts, 0);
  EXPECT_EQ(window_->commands().Mode(), WindowMode::kIdle);
  EXPECT_FALSE(state().CrawlActive);
}

TEST_F(CrawlDriverTest, BrowseOnlyShowsTheResultsPageAndTellsTheOpening) {
  window_->engines().entries[0] = {"engine", "http://127.0.0.1/search?q=", "&n=10", "u"};
  settings().keyword_box.text = common::Sj("猫　画像");
  settings().user_name.clear();
  dialogs_.input_answers.push_back(std::nullopt);  // the name prompt cancelled

  driver_->Find();

  // "猫 画像" in UTF-8, a blank as "+".
  EXPECT_EQ(view_.navigations, std::vector<std::string>{
                                   "http://127.0.0.1/search?q=%E7%8C%AB+%E7%94%BB%E5%83%8F&n=10"});
  EXPECT_EQ(narration_.told, Slots({1, 2, 3, 4, 5, 22, 23, 24}));
  ASSERT_EQ(dialogs_.asked.size(), 1u);
  EXPECT_EQ(dialogs_.asked[0].caption, common::Sj("名前入力"));
  EXPECT_EQ(dialogs_.asked[0].text, common::Sj("お名前は？"));
  EXPECT_EQ(settings().user_name, common::Sj("リセ"));
  // Nothing is crawled and the document's completion harvests nothing.
  view_.LoadPage(view_.navigations.back(), "results");
  EXPECT_EQ(view_.pending_snapshots(), 0u);
  EXPECT_EQ(workers_->page_starts, 0);
  EXPECT_EQ(window_->commands().Mode(), WindowMode::kIdle);
}

TEST_F(CrawlDriverTest, TheKeywordIsEncodedByTheSlotsCode) {
  const struct {
    const char* code;
    std::string encoded;
  } cases[] = {
      {"u", "%E7%8C%AB+a"},
      {"e", "%C7%AD+a"},
      {"s", "%94L+a"},  // Shift_JIS: 0x94 0x4C, "L" kept as a letter
  };
  for (const auto& c : cases) {
    view_.navigations.clear();
    window_->engines().entries[0] = {"engine", "http://e/?q=", "", c.code};
    settings().keyword_box.text = common::Sj("猫 a");
    driver_->Find();
    ASSERT_EQ(view_.navigations.size(), 1u) << c.code;
    EXPECT_EQ(view_.navigations[0], "http://e/?q=" + c.encoded) << c.code;
  }
}

TEST_F(CrawlDriverTest, ACollectRunOnAPageWithoutATitleIsNamedByDateAndTime) {
  settings().address_box.text = "http://127.0.0.1/start.html";
  view_.location_name.clear();

  driver_->Collect();

  const std::string keyword = "Url_2026/12/22 10:20:30";
  EXPECT_EQ(settings().keyword_box.text, keyword);
  EXPECT_EQ(settings().keyword_box.items.front(), keyword);
  EXPECT_EQ(state().FolderKeyword, "Url_20261222 102030");
  EXPECT_EQ(state().ResultsUrl, "http://127.0.0.1/start.html");
  EXPECT_EQ(view_.navigations.back(), "http://127.0.0.1/start.html");
  EXPECT_TRUE(std::filesystem::is_directory(Home("Down/Url_20261222 102030")));
  EXPECT_TRUE(std::filesystem::exists(Home("Searchdata/Url_20261222 102030.csv")));
  EXPECT_TRUE(std::filesystem::is_directory(Home("Maindata/Dictionary")));
  EXPECT_EQ(window_->Caption(), "Url_2026/12/22 10:20:30   ZARN Tidecrest");
  EXPECT_EQ(window_->commands().Mode(), WindowMode::kCrawling);
  EXPECT_FALSE(window_->commands().Enabled(Command::kResume));
  EXPECT_EQ(narration_.told, Slots({1, 2, 3, 4, 5, 11}));
  EXPECT_EQ(neighbours_.folder_requests, std::vector<std::string>{keyword});
}

TEST_F(CrawlDriverTest, ACollectRunUsesTheTitleOfThePageShown) {
  settings().address_box.text = "http://127.0.0.1/";
  view_.location_name = "My: Page";
  narration_.line_count = 97;
  random_.Queue(1);
  window_->SetStatusPanel(3, "700");  // the files of the run before
  driver_->Collect();
  EXPECT_EQ(state().FolderKeyword, "My Page");
  EXPECT_EQ(narration_.told, Slots({21}));  // a long pane: slot 20 or 21
  // A run that completes nothing is told as such, not by the count of the run before.
  EXPECT_EQ(window_->Panels()[3], "");
  narration_.told.clear();
  driver_->EndRun();
  EXPECT_EQ(narration_.told, Told{"slot 18"});
}

TEST_F(CrawlDriverTest, AKeywordListThatCannotBeEmptiedIsWrittenToTheLog) {
  LogToFile();
  settings().address_box.text = "http://127.0.0.1/";
  view_.location_name = "kw";
  // A folder in the list's place can neither be removed nor replaced by an empty list.
  std::filesystem::create_directories(Home("Searchdata/kw.csv/inside"));
  driver_->Collect();
  EXPECT_NE(Logged().find("cannot empty " + Home("Searchdata/kw.csv").string()), std::string::npos)
      << Logged();
  EXPECT_EQ(window_->commands().Mode(), WindowMode::kCrawling);  // the run goes on
}

TEST_F(CrawlDriverTest, ARefusedDownloadFolderLeavesTheWindowAtRest) {
  settings().address_box.text = "http://127.0.0.1/";
  settings().download_folder = common::PathToCp932(Home("missing")) + "/";
  view_.location_name = "kw";
  driver_->Collect();
  ASSERT_EQ(dialogs_.asked.size(), 1u);
  EXPECT_EQ(dialogs_.asked[0].text, common::Sj("DL先フォルダが存在しません"));
  EXPECT_EQ(settings().keyword_box.items.front(), "kw");
  EXPECT_TRUE(view_.navigations.empty());
  EXPECT_EQ(window_->commands().Mode(), WindowMode::kIdle);
}

TEST_F(CrawlDriverTest, StoredKeywordDataIsCutToItsLimits) {
  std::vector<std::string> pages;
  for (int i = 1; i <= 1001; ++i) pages.push_back("http://s/" + std::to_string(i) + ".html");
  std::vector<std::string> words;
  for (int i = 1; i <= 1001; ++i) words.push_back("w" + std::to_string(i));
  WriteLines(Home("Maindata/kw.all"), pages);
  WriteLines(Home("Maindata/Dictionary/kw.txt"), words);
  settings().address_box.text = "http://127.0.0.1/";
  view_.location_name = "kw";

  driver_->Collect();

  std::vector<std::string> kept(pages.begin(), pages.begin() + 499);
  kept.push_back(pages.back());
  EXPECT_EQ(state().KeywordPages.ToVector(), kept);
  ASSERT_EQ(state().KeywordWords.size(), 400u);
  EXPECT_EQ(state().KeywordWords[398], "w399");
  EXPECT_EQ(state().KeywordWords[399], "w1001");
}

TEST_F(CrawlDriverTest, ADictionaryWithoutItsPageFileIsNotRead) {
  WriteLines(Home("Maindata/Dictionary/kw.txt"), {"word"});
  settings().address_box.text = "http://127.0.0.1/";
  view_.location_name = "kw";
  driver_->Collect();
  EXPECT_TRUE(state().KeywordWords.empty());
}

TEST_F(CrawlDriverTest, ChainsAlternatePageAndDownloadWorkersUntilTheEnd) {
  settings().address_box.text = "http://127.0.0.1/";
  settings().threads = 3;
  settings().overdrive = false;
  view_.location_name = "kw";
  settings().file_types[0].collect = true;
  settings().file_types[0].extensions = "jpg";
  driver_->Collect();
  CompleteResultsPage(PageWithLinks({{"http://a.example/1.html", "one"},
                                     {"http://b.example/2.html", "two"},
                                     {"http://c.example/x.jpg", "file"}}));

  EXPECT_TRUE(state().EndReached);  // no next page
  EXPECT_EQ(workers_->page_starts, 3);
  EXPECT_EQ(window_->Panels()[0], "2");
  EXPECT_EQ(window_->values().progress, 3);
  workers_->RunWorkers();
  EXPECT_EQ(workers_->download_starts, 3);
  EXPECT_EQ(state().RunningChains, 0);
  EXPECT_EQ(state().CycleCounter, 1);
  EXPECT_FALSE(state().CrawlActive);
  EXPECT_EQ(window_->commands().Mode(), WindowMode::kIdle);
  EXPECT_EQ(narration_.told, Slots({1, 2, 3, 4, 5, 11, 13, 18}));
  EXPECT_EQ(system_.power_off_calls, 0);
}

TEST_F(CrawlDriverTest, WorkersGetTheirSettingsWhenTheyAreCreated) {
  settings().address_box.text = "http://127.0.0.1/";
  settings().threads = 1;
  settings().precision = 1234;
  settings().page_timeout = 777;
  settings().tempo = 5;
  settings().agent = "agent";
  settings().use_proxy = true;
  settings().proxies = {"proxy:3128"};
  view_.location_name = "kw";
  driver_->Collect();
  CompleteResultsPage(PageWithLinks({{"http://a.example/1.html", "one"}}));
  ASSERT_EQ(workers_->page_settings.size(), 1u);
  const PageWorkerSettings& s = workers_->page_settings[0];
  EXPECT_EQ(s.folder_keyword, "kw");
  EXPECT_EQ(s.language_tag, "all");
  EXPECT_EQ(s.precision, 1234);
  EXPECT_EQ(s.page_timeout_ms, 777);
  EXPECT_EQ(s.tempo, 5);
  EXPECT_EQ(s.user_agent, "agent");
  EXPECT_EQ(s.proxy.host, "proxy");
  EXPECT_EQ(s.proxy.port, "3128");
}

TEST_F(CrawlDriverTest, OverdriveWithOneCycleMakesExactlyTwoCycles) {
  settings().address_box.text = "http://127.0.0.1/";
  settings().overdrive = true;
  settings().overdrive_cycles = 1;
  view_.location_name = "kw";
  // Every page worker of the first cycle finds two sites for the next one.
  workers_->page_work = [](CrawlState& state, const PageWorkerSettings&) {
    while (!state.CrawlList.empty()) {
      const std::string page = state.CrawlList.pop_front();
      if (state.CycleCounter == 0) state.OverdriveList.push_back(page + "x.html");
    }
  };
  driver_->Collect();
  CompleteResultsPage(PageWithLinks({{"http://a.example/1.html", "one"}}));
  workers_->RunWorkers();

  EXPECT_EQ(state().CycleCounter, 2);
  EXPECT_EQ(neighbours_.download_list_emptied, 2);
  EXPECT_EQ(neighbours_.folder_requests.size(), 1u);
  // The opening, the end of the results, the overdrive line (12 or 19), the end of the
  // overdrive list and the run's end.
  EXPECT_EQ(narration_.told, Slots({1, 2, 3, 4, 5, 11, 13, 12, 13, 18}));
  EXPECT_FALSE(state().ExternalListMode);
  EXPECT_EQ(window_->commands().Mode(), WindowMode::kIdle);
}

TEST_F(CrawlDriverTest, AHandedListIsCrawledInBatchesOfAHundred) {
  std::vector<std::string> pages = Pages("http://h.example", 250);
  state().HandedList = common::WriteCommaText(pages) + ",";
  state().ExternalListMode = true;
  settings().keyword_box.text = "kw";
  settings().my_list = true;
  settings().overdrive = false;
  settings().threads = 1;
  std::vector<std::size_t> batches;
  workers_->page_work = [&](CrawlState& state, const PageWorkerSettings&) {
    if (!state.CrawlList.empty()) batches.push_back(state.CrawlList.size());
    state.CrawlList.clear();
  };

  driver_->Find();
  workers_->RunWorkers();

  EXPECT_FALSE(settings().my_list);  // 独自リストの利用 unchecked by the handed list
  EXPECT_EQ(batches, (std::vector<std::size_t>{100, 100, 50}));
  EXPECT_TRUE(state().HandedList.empty());
  EXPECT_FALSE(state().ExternalListMode);
  EXPECT_EQ(narration_.told, (Told{"slot 1", "slot 2", "slot 3", "slot 4", "slot 5", "slot 11",
                                   "battle", "battle", "battle", "battle", "slot 13", "slot 18"}));
}

TEST_F(CrawlDriverTest, ANextPageIsLoadedWhenAChainFindsNoWork) {
  settings().address_box.text = "http://127.0.0.1/results";
  settings().next_page_detection = true;
  settings().priority_urls = {"127.0.0.1/results"};
  settings().threads = 2;
  settings().overdrive = false;
  view_.location_name = "kw";
  driver_->Collect();
  CompleteResultsPage(PageWithLinks({{"http://a.example/1.html", "a result with a long title"},
                                     {"http://127.0.0.1/results?page=2", common::Sj("次へ")}}));
  EXPECT_EQ(state().NextPageUrl, "http://127.0.0.1/results?page=2");
  EXPECT_FALSE(state().EndReached);

  // Both chains run dry; the first goes for the next page while the other keeps cycling.
  workers_->RunWorkers(200);
  EXPECT_TRUE(state().NextPageLoading);
  EXPECT_EQ(view_.navigations.back(), "http://127.0.0.1/results?page=2");
  EXPECT_EQ(std::count(narration_.told.begin(), narration_.told.end(), "battle"), 1);

  CompleteResultsPage(PageWithLinks({{"http://b.example/2.html", "another long result title"}}));
  EXPECT_TRUE(state().EndReached);
  workers_->RunWorkers();
  EXPECT_EQ(state().CycleCounter, 1);
  EXPECT_EQ(state().RunningChains, 0);
  EXPECT_EQ(window_->commands().Mode(), WindowMode::kIdle);
}

TEST_F(CrawlDriverTest, TheRunsEndIsToldByTheFilesCompleted) {
  const struct {
    const char* panel;
    Told told;
  } cases[] = {
      {"", Told{"slot 18"}},     {"50", Told{"slot 18"}},   {"51", Told{"slot 17"}},
      {"250", Told{"slot 17"}},  {"251", Told{"slot 16"}},  {"999", Told{"slot 16"}},
      {"1000", Told{"slot 15"}}, {"4524", Told{"slot 15"}}, {"4525", Told{"slot 15", "credits"}},
  };
  for (const auto& c : cases) {
    narration_.told.clear();
    window_->SetStatusPanel(3, c.panel);
    state().CandidateList.push_back("x,y");
    state().CrawlActive = true;
    driver_->EndRun();
    EXPECT_EQ(narration_.told, c.told) << c.panel;
    EXPECT_TRUE(state().CandidateList.empty());
    EXPECT_FALSE(state().CrawlActive);
  }
  EXPECT_EQ(system_.power_off_calls, 0);
  window_->values().power_off_after = true;
  driver_->EndRun();
  EXPECT_EQ(system_.power_off_calls, 1);
}

TEST_F(CrawlDriverTest, StopWithNothingRunningDoesNothing) {
  driver_->Stop();
  EXPECT_FALSE(state().StopFlag->load());
  EXPECT_TRUE(narration_.told.empty());
  EXPECT_EQ(ui_.paused_ms(), 0);
}

TEST_F(CrawlDriverTest, StopActsWhileOnlyResumeWorkersRun) {
  neighbours_.resume_workers = 1;
  driver_->Stop();
  EXPECT_TRUE(state().StopFlag->load());
  EXPECT_EQ(narration_.told, Told{"slot 14"});
  // The next run clears the flag again.
  settings().address_box.text = "http://127.0.0.1/";
  view_.location_name = "kw";
  driver_->Collect();
  EXPECT_FALSE(state().StopFlag->load());
}

TEST_F(CrawlDriverTest, StopEndsTheRunAndItsChains) {
  settings().address_box.text = "http://127.0.0.1/";
  view_.location_name = "kw";
  workers_->page_work = [](CrawlState& state, const PageWorkerSettings&) {
    state.KeywordPages.push_back("http://a.example/1.html");
  };
  driver_->Collect();
  CompleteResultsPage(PageWithLinks({{"http://a.example/1.html", "one"}}));
  view_.busy = true;
  driver_->Stop();

  EXPECT_TRUE(state().StopFlag->load());
  EXPECT_EQ(view_.stop_calls, 1);
  EXPECT_TRUE(state().CrawlList.empty());
  EXPECT_EQ(state().RunningChains, 0);
  EXPECT_EQ(window_->commands().Mode(), WindowMode::kIdle);
  EXPECT_TRUE(window_->commands().Enabled(Command::kResume));
  EXPECT_EQ(narration_.told.back(), "slot 14");
  // Chains that end afterwards start nothing.
  const int starts = workers_->page_starts + workers_->download_starts;
  workers_->RunWorkers();
  EXPECT_EQ(workers_->page_starts + workers_->download_starts, starts);
  // The stop happened in the first cycle: the keyword data is saved (the workers had added
  // none yet when it was taken).
  EXPECT_FALSE(std::filesystem::exists(Home("Maindata/kw.all")));
}

TEST_F(CrawlDriverTest, ClosingDuringTheFirstCycleSavesTheKeywordData) {
  settings().address_box.text = "http://127.0.0.1/";
  view_.location_name = "kw";
  driver_->Collect();
  state().KeywordPages.push_back("http://a.example/1.html");
  state().KeywordPages.push_back("http://b.example/2.html");
  state().KeywordWords.push_back(common::Sj("ねこ"));

  window_->ShutDown();

  EXPECT_EQ(common::ReadWholeFile(Home("Maindata/kw.all")),
            "http://a.example/1.html\r\nhttp://b.example/2.html\r\n");
  EXPECT_EQ(common::ReadWholeFile(Home("Maindata/Dictionary/kw.txt")), common::Sj("ねこ") + "\r\n");
  EXPECT_TRUE(state().Stopped());
}

TEST_F(CrawlDriverTest, TheCycleEndCutsLongSiteKeyListsToTheirOldestAndNewest) {
  for (int i = 0; i < 1501; ++i) state().SiteKeysMid.push_back("k" + std::to_string(i));
  for (int i = 0; i < 1500; ++i) state().SiteKeysShort.push_back("s" + std::to_string(i));
  settings().overdrive = false;
  driver_->EndCycle();
  ASSERT_EQ(state().SiteKeysMid.size(), 200u);
  EXPECT_EQ(state().SiteKeysMid[99], "k99");
  EXPECT_EQ(state().SiteKeysMid[100], "k1401");
  EXPECT_EQ(state().SiteKeysShort.size(), 1500u);
}

TEST(RunKeywordTest, TheFolderKeywordLosesTheCharactersFileNamesCannotHold) {
  // The tab, the path and wildcard characters, the quote, the angle brackets, the bar, ":" and ";"
  // go, while the blank between m and n stays.
  EXPECT_EQ(FolderKeywordOf("a\tb\\c/d.e*f?g\"h<i>j|k:l;m n"), "abcdefghijklm n");
  // "表" is 0x95 0x5C: its trail byte is not a "\".
  EXPECT_EQ(FolderKeywordOf(common::Sj("表\\")), common::Sj("表"));
}

}  // namespace
}  // namespace zarn
