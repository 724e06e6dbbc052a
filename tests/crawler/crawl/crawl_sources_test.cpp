#include "crawler/crawl/crawl_sources.h"

#include <gtest/gtest.h>

#include "common/codeset.h"
#include "common/sj.h"
#include "crawler/crawl/support/crawl_fixture.h"

namespace zarn {
namespace {

class CrawlSourcesTest : public CrawlFixture {
 protected:
  CrawlSourcesTest() {
    state().FolderKeyword = "kw";
    state().LanguageTag = "all";
    // The empty entry matches no file type, and "ZIP" in capitals shows that types are compared
    // without regard to case.
    state().ExtensionList.assign({"", "jpg", "ZIP"});
    settings().explanation = true;
  }
  CrawlSources& sources() { return driver_->sources(); }
  std::vector<std::string> Crawl() { return state().CrawlList.ToVector(); }
  // The harvest of a results page holding `links`.
  void CompleteNow(const std::vector<std::pair<std::string, std::string>>& links) {
    sources().Harvest(PageWithLinks(links));
  }
};

TEST_F(CrawlSourcesTest, SortLinkSortsFilesPagesAndLinksToIgnore) {
  settings().apply_no_priority = true;
  settings().no_priority_list = {"", "skip.example"};
  const struct {
    const char* url;
    bool crawled;
    bool candidate;
  } cases[] = {
      {"http://a.example/page.html", true, false},
      {"http://a.example/IMAGE.JPG", false, true},    // a type in capitals
      {"http://a.example/archive.zip", false, true},  // an extension typed in capitals
      {"http://a.example/movie.mpg", false, false},   // a type not collected
      {"http://a.example/mailto.html", false, false},
      {"mailto:someone@a.example", false, false},
      {"http://a.example/page.html", false, false},  // its key was recorded
      {"http://A.EXAMPLE/PAGE.HTML", false, false},  // the same key
      {"ftp://f.example/index.html", false, false},
      {"http://www.skip.example/x.html", false, false},
      {"http://b.example/script.cgi", true, false},
      {"http://b.example/dir/", true, false},
  };
  for (const auto& c : cases) {
    const std::size_t crawl = state().CrawlList.size();
    const std::size_t candidates = state().CandidateList.size();
    sources().SortLink(c.url, "text");
    EXPECT_EQ(state().CrawlList.size(), crawl + (c.crawled ? 1 : 0)) << c.url;
    EXPECT_EQ(state().CandidateList.size(), candidates + (c.candidate ? 1 : 0)) << c.url;
  }
  EXPECT_TRUE(state().CandidateList.contains("http://a.example/IMAGE.JPG,kw"));
  EXPECT_TRUE(state().SiteKeysShort.contains(SiteKey("http://a.example/page.html")));
}

TEST_F(CrawlSourcesTest, CandidatesGoInAtRandomPositions) {
  settings().explanation = false;
  random_.Queue(0);
  random_.Queue(1);
  random_.Queue(0);
  for (const char* url : {"http://a/1.jpg", "http://a/2.jpg", "http://a/3.jpg"}) {
    sources().SortLink(url, "");
  }
  EXPECT_EQ(state().CandidateList.ToVector(),
            (std::vector<std::string>{"http://a/3.jpg,", "http://a/1.jpg,", "http://a/2.jpg,"}));
}

TEST_F(CrawlSourcesTest, HostsDifferingInTheirFirstLabelShareAKey) {
  sources().SortLink("http://www.example.com/dir/page.html", "");
  sources().SortLink("http://web.example.com/dir/page.html", "");
  sources().SortLink("https://www.example.com/dir/page.html", "");
  // Without the leading label the first dot comes later: another key.
  sources().SortLink("http://example.com/dir/page.html", "");
  EXPECT_EQ(Crawl(), (std::vector<std::string>{"http://www.example.com/dir/page.html",
                                               "http://example.com/dir/page.html"}));
}

TEST_F(CrawlSourcesTest, TheAvoidAndOnlyListsLimitThePagesCrawled) {
  settings().apply_avoid = true;
  settings().avoid_list = {"", "ads."};
  settings().apply_only = true;
  settings().only_list = {"", "Good"};
  for (const char* url : {"http://ads.good.example/a.html", "http://x.good.example/b.html",
                          "http://x.bad.example/c.html"}) {
    sources().SortLink(url, "");
  }
  EXPECT_EQ(Crawl(), std::vector<std::string>{"http://x.good.example/b.html"});
  // An ignored page leaves no key behind.
  sources().SortLink("http://y.ads.good.example/a.html", "");
  settings().apply_avoid = false;
  sources().SortLink("http://z.ads.good.example/a.html", "");
  EXPECT_EQ(Crawl().size(), 2u);
}

TEST_F(CrawlSourcesTest, NextPageDetectionOnThePriorityList) {
  settings().next_page_detection = true;
  settings().priority_urls = {"", "search.example/results"};
  // Anchor text may come in UTF-8 bytes as well as in Shift_JIS, and the words for the next page
  // have to be found in both.
  const std::string next_utf8 = common::Cp932ToUtf8(common::Sj("次のページ"));
  const struct {
    const char* name;
    std::vector<std::pair<std::string, std::string>> links;
    std::string next_page;
    std::vector<std::string> crawled;
  } cases[] = {
      {"next in Japanese",
       {{"http://s.search.example/results?p=2", "2"},
        {"http://s.search.example/results?p=3", common::Sj("次へ")},
        {"http://s.search.example/results?p=4", common::Sj("次へ")}},
       "http://s.search.example/results?p=3",
       // The candidate is crawled; the next page is not; detection stops once it is found.
       {"http://s.search.example/results?p=2", "http://s.search.example/results?p=4"}},
      {"next in UTF-8 bytes",
       {{"http://t.search.example/results?p=2", next_utf8}},
       "http://t.search.example/results?p=2",
       {}},
      {"next in the URL",
       {{"http://u.search.example/results?next=1", "more results here"}},
       "http://u.search.example/results?next=1",
       {}},
      {"only numbered links: the last",
       {{"http://v.search.example/results?p=2", "2"}, {"http://v.search.example/results?p=3", "3"}},
       "http://v.search.example/results?p=3",
       {"http://v.search.example/results?p=2", "http://v.search.example/results?p=3"}},
      {"a long anchor text is a result",
       {{"http://w.search.example/results?p=2", "Next: a very long result title"}},
       "",
       {"http://w.search.example/results?p=2"}},
  };
  // One state serves the cases, so the lists and EndReached are reset by hand. No next page means
  // the end of the results, which is why EndReached is expected exactly when next_page is empty.
  for (const auto& c : cases) {
    state().CrawlList.clear();
    state().ResultPages.clear();
    state().EndReached = false;
    state().ResultsUrl = "http://search.example/results?p=1";
    CompleteNow(c.links);
    EXPECT_EQ(state().NextPageUrl, c.next_page) << c.name;
    EXPECT_EQ(Crawl(), c.crawled) << c.name;
    EXPECT_EQ(state().EndReached, c.next_page.empty()) << c.name;
    if (!c.next_page.empty()) {
      EXPECT_TRUE(state().ResultPages.contains(c.next_page)) << c.name;
    }
  }
}

TEST_F(CrawlSourcesTest, TheHarvestReadsAnchorsThenImagesOfTheDocumentAndItsFrames) {
  platform::DocumentSnapshot top =
      PageWithLinks({{"http://a.example/1.html", ""}}, {"http://a.example/top.jpg"});
  platform::FrameSnapshot frame;
  frame.readable = true;
  frame.document.push_back(
      PageWithLinks({{"http://b.example/2.html", ""}}, {"http://b.example/frame.jpg"}));
  top.frames.push_back(frame);
  platform::FrameSnapshot foreign;  // another origin: nothing to read
  top.frames.push_back(foreign);
  settings().explanation = false;
  random_.Queue(0);
  random_.Queue(1);
  state().ThreadCount = 2;
  sources().Harvest(top);
  EXPECT_EQ(Crawl(),
            (std::vector<std::string>{"http://a.example/1.html", "http://b.example/2.html"}));
  EXPECT_EQ(state().CandidateList.ToVector(),
            (std::vector<std::string>{"http://a.example/top.jpg,", "http://b.example/frame.jpg,"}));
  EXPECT_EQ(narration_.told, std::vector<std::string>{"slot 13"});
  EXPECT_EQ(workers_->page_starts, 2);  // OnPagesReady followed
}

TEST_F(CrawlSourcesTest, OnlyTheAwaitedTopLevelPageOfAnActiveCrawlIsHarvestedOnce) {
  state().ResultsUrl = "http://x/";
  sources().ShowResultsPage();
  driver_->BrowserDocumentComplete("http://x/", true);
  EXPECT_EQ(view_.pending_snapshots(), 0u);
  state().CrawlActive = true;
  driver_->BrowserDocumentComplete("http://x/frame", false);
  EXPECT_EQ(view_.pending_snapshots(), 0u);
  driver_->BrowserDocumentComplete("http://x/", true);
  ASSERT_EQ(view_.pending_snapshots(), 1u);
  // Later completions (a reload, a page the user opens) harvest nothing.
  driver_->BrowserDocumentComplete("http://x/", true);
  EXPECT_EQ(view_.pending_snapshots(), 1u);
  // A stop while the document was read: the late snapshot harvests nothing.
  state().CrawlActive = false;
  view_.AnswerSnapshots(PageWithLinks({{"http://a.example/1.html", ""}}));
  EXPECT_TRUE(state().CrawlList.empty());
  EXPECT_EQ(workers_->page_starts, 0);
}

TEST_F(CrawlSourcesTest, AStartListGivesOnlyItsPagesAndEndsWithItsLastBatch) {
  state().StartList.assign({"http://a/1.jpg", "http://a/2.png", "http://a/3.gif"});
  state().HandedList = "x,";
  state().ExternalListMode = true;
  sources().TakeHandedBatch();
  EXPECT_TRUE(state().CrawlList.empty());
  EXPECT_TRUE(state().EndReached);
  EXPECT_FALSE(state().ExternalListMode);
  EXPECT_TRUE(state().HandedList.empty());
  EXPECT_EQ(narration_.told, std::vector<std::string>{"slot 13"});
}

TEST_F(CrawlSourcesTest, StoredListsOfTheKeywordComeInBatchesOfAHundred) {
  std::vector<std::string> pages;
  for (int i = 0; i < 150; ++i) pages.push_back("http://k/" + std::to_string(i) + ".html");
  state().KeywordPages.assign(pages);
  sources().TakeStoredPages();
  EXPECT_EQ(state().CrawlList.size(), 100u);
  EXPECT_EQ(state().BatchOffset, 100);
  EXPECT_FALSE(state().EndReached);
  sources().TakeStoredPages();
  EXPECT_EQ(state().CrawlList.size(), 150u);
  EXPECT_EQ(state().CrawlList[149], pages.back());
  EXPECT_TRUE(state().EndReached);
  EXPECT_EQ(narration_.told, (std::vector<std::string>{"battle", "battle", "slot 13"}));
}

TEST_F(CrawlSourcesTest, PagesOfSimilarKeywordsAreTakenFromTheirFiles) {
  WriteLines(Home("Maindata/Dictionary/kw2.TXT"), {"w"});
  WriteLines(Home("Maindata/Dictionary/other.txt"), {"w"});
  WriteLines(Home("Maindata/kw2.all"), {"http://s/1.html", "http://s/2.html"});
  WriteLines(Home("Maindata/other.all"), {"http://o/1.html"});
  sources().TakeStoredPages();
  EXPECT_EQ(state().BatchSpan, 69);
  EXPECT_EQ(state().CrawlList.ToVector(),
            (std::vector<std::string>{"http://s/1.html", "http://s/2.html"}));
  EXPECT_TRUE(state().EndReached);
}

TEST_F(CrawlSourcesTest, ANegativeWordExcludesTheDictionariesThatHoldIt) {
  state().FolderKeyword = "-cat dog";
  WriteLines(Home("Maindata/Dictionary/a.txt"), {"cat", "dog"});
  WriteLines(Home("Maindata/Dictionary/b.txt"), {"bird", "dog"});
  WriteLines(Home("Maindata/Dictionary/c.txt"), {"bird"});
  WriteLines(Home("Maindata/a.all"), {"http://a/1.html"});
  WriteLines(Home("Maindata/b.all"), {"http://b/1.html"});
  WriteLines(Home("Maindata/c.all"), {"http://c/1.html"});
  sources().TakeStoredPages();
  EXPECT_EQ(state().RelatedDictionaries.ToVector(), std::vector<std::string>{"b.txt"});
  EXPECT_EQ(state().BatchSpan, 34);
  EXPECT_EQ(state().CrawlList.ToVector(), std::vector<std::string>{"http://b/1.html"});
  EXPECT_EQ(ui_.paused_ms(), 300);  // a pause after reading each dictionary
}

TEST_F(CrawlSourcesTest, WithoutDictionariesTheStoredListsEndAtOnce) {
  sources().TakeStoredPages();
  EXPECT_TRUE(state().EndReached);
  EXPECT_TRUE(state().CrawlList.empty());
  EXPECT_EQ(narration_.told, std::vector<std::string>{"battle"});
}

}  // namespace
}  // namespace zarn
