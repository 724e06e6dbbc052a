/*
 * Exercises the steps a crawl applies to one page: taking its address, queueing its file links and
 * overdrive links, learning keywords from it and forgetting it when it fails. Each test fills the
 * fixture's crawl state and window settings, calls a step directly and compares the resulting
 * lists, with no worker thread and no download. Several limits are tried on both sides of their
 * edge, so shifting a comparison by one fails here. Random choices come from values queued in
 * advance, which makes insert positions and halving repeatable.
 */
#include "crawler/crawl/page_steps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "crawler/crawl/site_key.h"
#include "crawler/crawl/support/crawl_window_fixture.h"

namespace zarn {
namespace {

using page_steps::LearnKeywords;
using page_steps::QueueFile;
using page_steps::QueueOverdrivePage;
using page_steps::TakeNextPage;

PageFacts Facts(bool on_topic, bool link_page = false, std::string explanation = "") {
  PageFacts facts;
  facts.on_topic = on_topic;
  facts.link_page_title = link_page;
  facts.explanation = std::move(explanation);
  return facts;
}

// Appends n numbered entries after whatever the list already holds, so a caller that wants an
// exact total must subtract the present size first.
void Fill(CaseFoldedList& list, std::size_t n, const std::string& prefix) {
  for (std::size_t i = 0; i < n; ++i) list.push_back(prefix + std::to_string(i));
}

class PageStepsTest : public ::testing::Test, public CrawlWindowFixture {};

// With 300 candidates waiting a page is still handed out and leaves the crawl list; the 301st
// stops the supply. The refused call must not use up a page, which is why one of the two remains
// at the end.
TEST_F(PageStepsTest, TakeNextPageStopsAt301WaitingCandidates) {
  EXPECT_EQ(TakeNextPage(state()), std::nullopt);  // nothing to crawl
  state().CrawlList.assign({"http://a.example/1.html", "http://a.example/2.html"});
  Fill(state().CandidateList, 300, "http://f.example/x");
  EXPECT_EQ(TakeNextPage(state()), "http://a.example/1.html");
  state().CandidateList.push_back("http://f.example/one-more");
  EXPECT_EQ(TakeNextPage(state()), std::nullopt);
  EXPECT_EQ(state().CrawlList.size(), 1u);
}

TEST_F(PageStepsTest, QueueFileRules) {
  struct Case {
    const char* name;
    std::string link;
    bool on_topic;
    bool my_list;
    std::vector<std::string> name_filters;
    bool apply_avoid;
    std::vector<std::string> avoid;
    bool queued;
  };
  const Case cases[] = {
      {"plain", "http://a.example/x.jpg", false, false, {}, false, {}, true},
      {"own list wants on-topic pages",
       "http://a.example/x.jpg",
       false,
       true,
       {},
       false,
       {},
       false},
      {"own list, on-topic", "http://a.example/x.jpg", true, true, {}, false, {}, true},
      // Filter words and avoid lines are matched as typed against the lower-cased link.
      {"name filter hit",
       "http://a.example/CAT1.jpg",
       false,
       false,
       {"dog", "cat"},
       false,
       {},
       true},
      {"name filter typed in capitals",
       "http://a.example/cat1.jpg",
       false,
       false,
       {"CAT"},
       false,
       {},
       false},
      {"name filter miss", "http://a.example/x.jpg", false, false, {"cat"}, false, {}, false},
      {"avoided", "http://Ads.example/x.jpg", false, false, {}, true, {"", "ads."}, false},
      {"empty avoid line matches nothing",
       "http://a.example/x.jpg",
       false,
       false,
       {},
       true,
       {""},
       true},
      {"avoid list unchecked", "http://ads.example/x.jpg", false, false, {}, false, {"ads."}, true},
  };
  for (const Case& c : cases) {
    state().CandidateList.clear();
    // The cases reuse the same links, and a file found once is not queued again, so the record of
    // earlier finds is emptied along with the candidates. Otherwise a later case would be refused
    // as a repeat.
    state().FoundFiles.clear();
    state().QueuedFileUrls.clear();
    state().NameFilters.assign(c.name_filters);
    window().settings().my_list = c.my_list;
    window().settings().apply_avoid = c.apply_avoid;
    window().settings().avoid_list = c.avoid;
    QueueFile(context(), c.link, Facts(c.on_topic, false, "Cats-"));
    EXPECT_EQ(state().CandidateList.size(), c.queued ? 1u : 0u) << c.name;
    if (c.queued) {
      // An entry is the link as given, a comma and the explanation. Lower-casing serves the
      // matching only: CAT1.jpg passes the filter word cat and is stored with its capitals.
      EXPECT_EQ(state().CandidateList[0], c.link + ",Cats-") << c.name;
    }
  }
}

TEST_F(PageStepsTest, QueueFileInsertsAtARandomPlaceOnceAndCounts) {
  state().StartList.assign({"s"});
  state().CrawlList.assign({"c1", "c2"});
  state().CandidateList.assign({"a,", "b,", "c,"});
  state().OverdriveList.assign({"o"});
  // The drawn number is the index to insert at: 1 puts the new link between a and b.
  random().Queue(1);
  QueueFile(context(), "http://a.example/x.jpg", Facts(true));
  EXPECT_EQ(state().CandidateList.ToVector(),
            (std::vector<std::string>{"a,", "http://a.example/x.jpg,", "b,", "c,"}));
  // Found once since the last results page: letter case does not make it new.
  QueueFile(context(), "HTTP://A.EXAMPLE/X.JPG", Facts(true));
  EXPECT_EQ(state().CandidateList.size(), 4u);
  EXPECT_EQ(window().values().counters, (std::array<std::string, 6>{"1", "2", "4", "1", "1", "0"}));
}

TEST_F(PageStepsTest, OverdrivePrecisionAndRandomHalving) {
  window().settings().overdrive = true;
  struct Case {
    const char* name;
    bool link_page;
    bool relative;
    int precision;
    int draw;  // 0 drops a halved link
    bool kept;
    int draws;
  };
  // Halving needs a relative link, an ordinary page and a precision below 1999. The rows after the
  // first two each change one of these conditions and queue a 0, so a draw made by mistake would
  // drop the link.
  const Case cases[] = {
      {"relative link of an ordinary page, dropped half", false, true, 600, 0, false, 1},
      {"relative link of an ordinary page, kept half", false, true, 600, 1, true, 1},
      {"link page: never halved", true, true, 600, 0, true, 0},
      {"absolute link: never halved", false, false, 600, 0, true, 0},
      {"precision at its maximum: never halved", false, true, 1999, 0, true, 0},
  };
  int n = 0;
  for (const Case& c : cases) {
    state().OverdriveList.clear();
    random().draws = 0;
    random().Queue(c.draw);
    // A new host for each case gives a new site key; with a repeated one the link would be refused
    // as a known site, whatever the draw.
    const std::string link = "http://www.site" + std::to_string(n++) + ".example/a/";
    QueueOverdrivePage(context(), link, Facts(false, c.link_page), c.relative, c.precision);
    EXPECT_EQ(state().OverdriveList.size(), c.kept ? 1u : 0u) << c.name;
    EXPECT_EQ(random().draws, c.draws) << c.name;
  }
}

TEST_F(PageStepsTest, OverdriveCapsKeysAndSwitch) {
  window().settings().overdrive = true;
  // Off-topic pages fill the list up to the precision value (one more than it).
  Fill(state().OverdriveList, 11, "http://x.example/p");
  QueueOverdrivePage(context(), "http://www.new1.example/", Facts(false), false, 10);
  EXPECT_EQ(state().OverdriveList.size(), 11u);
  // The link refused at 11 entries with precision 10 gets in with precision 11, since 11 is not
  // above 11. It also shows that a refusal for a full list does not use up the site key.
  QueueOverdrivePage(context(), "http://www.new1.example/", Facts(false), false, 11);
  EXPECT_EQ(state().OverdriveList.size(), 12u);
  EXPECT_EQ(window().Panels()[1], "11");
  // On-topic pages up to 2,000.
  state().OverdriveList.clear();
  Fill(state().OverdriveList, 1999, "http://x.example/p");
  // Precision 0 would bar an off-topic page here, so the accepted link shows that on-topic pages
  // are held to the fixed limit instead: 1,999 becomes 2,000 and the next link is refused.
  QueueOverdrivePage(context(), "http://www.new2.example/", Facts(true), false, 0);
  QueueOverdrivePage(context(), "http://www.new3.example/", Facts(true), false, 0);
  EXPECT_EQ(state().OverdriveList.size(), 2000u);

  // One link per site key; not a page already waiting to be crawled.
  state().OverdriveList.clear();
  QueueOverdrivePage(context(), "http://www.k.example/a/", Facts(true), false, 600);
  // Both addresses reduce to the key kexamplea, because letter case and slashes do not count, so
  // the second is taken for the same site.
  QueueOverdrivePage(context(), "http://www.K.example/a", Facts(true), false, 600);
  state().CrawlList.assign({"http://c.example/a/"});
  // Refused because of the crawl list, which is compared without regard to case; the site key here
  // is examplea, which no earlier link used.
  QueueOverdrivePage(context(), "http://C.example/a/", Facts(true), false, 600);
  EXPECT_EQ(state().OverdriveList.ToVector(),
            (std::vector<std::string>{"http://www.k.example/a/"}));

  // A full site-key list takes no new key.
  CaseFoldedList& keys = state().SiteKeysFor(SiteKey("http://www.full.example/a/"));
  // Earlier steps may have left keys in this list, so only the difference up to 2,500 is added.
  Fill(keys, 2500 - keys.size(), "key");
  QueueOverdrivePage(context(), "http://www.full.example/a/", Facts(true), false, 600);
  EXPECT_EQ(state().OverdriveList.size(), 1u);

  window().settings().overdrive = false;
  QueueOverdrivePage(context(), "http://www.off.example/a/", Facts(true), false, 600);
  EXPECT_EQ(state().OverdriveList.size(), 1u);
}

std::vector<std::string> Words(std::size_t n) {
  std::vector<std::string> words;
  for (std::size_t i = 0; i < n; ++i) words.push_back("word" + std::to_string(i));
  return words;
}

PageFacts Candidates(const std::string& words, bool on_topic = true) {
  PageFacts facts = Facts(on_topic);
  facts.keyword_candidates = words;
  return facts;
}

TEST_F(PageStepsTest, LearnKeywordsListPositions) {
  CaseFoldedList& words = state().KeywordWords;
  // New words are appended; short words (under 4 bytes) and words past the fifth are not
  // learned.
  LearnKeywords(state(), "http://p.example/1",
                Candidates("cats dog kitten cats2 cats3 cats4 late"));
  // Short words still count towards the five: cats, dog, kitten, cats2 and cats3 are looked at,
  // dog is dropped, and four are learned.
  EXPECT_EQ(words.ToVector(), (std::vector<std::string>{"cats", "kitten", "cats2", "cats3"}));
  // A word at index 1..100 climbs one place; at index 0 it stays.
  LearnKeywords(state(), "http://p.example/2", Candidates("KITTEN kitten"));
  EXPECT_EQ(words.ToVector(), (std::vector<std::string>{"kitten", "cats", "cats2", "cats3"}));

  // With 120 or more entries a new word enters at place 101.
  words.assign(Words(130));
  LearnKeywords(state(), "http://p.example/3", Candidates("newword"));
  EXPECT_EQ(words[100], "newword");
  // Below place 101 a short word climbs 50 places, a longer one 70.
  words.assign(Words(200));
  // Moving word150 from index 150 to 80 shifts only the entries between, so word180 is still at
  // 180 and lands at 110.
  LearnKeywords(state(), "http://p.example/4", Candidates("word150 word180"));
  EXPECT_EQ(words[80], "word150");   // 7 bytes: 70 places
  EXPECT_EQ(words[110], "word180");  // 7 bytes
  words.assign(Words(200));
  words.insert(150, "abcde");
  LearnKeywords(state(), "http://p.example/5", Candidates("abcde"));
  EXPECT_EQ(words[100], "abcde");  // 5 bytes: 50 places
  // A full list (600) takes no new word.
  words.assign(Words(600));
  LearnKeywords(state(), "http://p.example/6", Candidates("another"));
  EXPECT_FALSE(words.contains("another"));
  EXPECT_EQ(words.size(), 600u);

  EXPECT_EQ(state().KeywordPages.size(), 6u);
}

TEST_F(PageStepsTest, LearnKeywordsPagesAndCycles) {
  // Off-topic pages teach only while the page list is short.
  Fill(state().KeywordPages, 51, "http://k.example/");
  LearnKeywords(state(), "http://www.off.example/", Candidates("offtopic", false));
  EXPECT_EQ(state().KeywordPages.size(), 51u);
  EXPECT_TRUE(state().KeywordWords.empty());
  LearnKeywords(state(), "http://on.example/", Candidates("ontopic"));
  EXPECT_EQ(state().KeywordPages.size(), 52u);
  EXPECT_TRUE(state().KeywordWords.contains("ontopic"));
  // The page list takes pages while it holds 1,001 or fewer.
  state().KeywordPages.clear();
  Fill(state().KeywordPages, 1001, "http://k.example/");
  // The page is recorded though it offers no words; 1,001 becomes 1,002, and the following page is
  // refused.
  LearnKeywords(state(), "http://a.example/", Candidates(""));
  LearnKeywords(state(), "http://b.example/", Candidates(""));
  EXPECT_EQ(state().KeywordPages.size(), 1002u);

  // The second cycle learns nothing.
  state().KeywordPages.clear();
  state().KeywordWords.clear();
  state().CycleCounter = 1;
  LearnKeywords(state(), "http://on.example/", Candidates("ontopic words"));
  EXPECT_TRUE(state().KeywordPages.empty());
  EXPECT_TRUE(state().KeywordWords.empty());
}

TEST_F(PageStepsTest, FailedPageLeavesTheKeywordPages) {
  state().KeywordPages.assign({"http://a.example/", "http://b.example/"});
  // The page is found in spite of its letter case, and an address that was never recorded leaves
  // the rest of the list as it is.
  page_steps::ForgetFailedPage(state(), "HTTP://A.example/");
  page_steps::ForgetFailedPage(state(), "http://never.example/");
  EXPECT_EQ(state().KeywordPages.ToVector(), (std::vector<std::string>{"http://b.example/"}));
  page_steps::ShowFetch(window(), "http://b.example/");
  EXPECT_EQ(window().Panels()[5], "http://b.example/");
}

}  // namespace
}  // namespace zarn
