#include <gtest/gtest.h>

#include "common/comma_text.h"
#include "crawler/crawl/crawl_driver.h"
#include "crawler/crawl/page_steps.h"
#include "crawler/crawl/support/crawl_fixture.h"

namespace zarn {
namespace {

std::vector<std::string> Pages(const std::string& site, int count) {
  std::vector<std::string> pages;
  for (int i = 0; i < count; ++i) pages.push_back(site + "/p" + std::to_string(i) + ".html");
  return pages;
}

// How the chains of a run share their work, with workers the test runs: the count of chains
// has one owner and never goes below zero, every page listed is analysed and every file found
// taken before the chains end, and chains without work wait for the others' instead of ending.
class CrawlChainsTest : public CrawlFixture {
 protected:
  CrawlChainsTest() {
    settings().overdrive = false;
    settings().address_box.text = "http://127.0.0.1/start.html";
    view_.location_name = "kw";
  }

  // A handed-over list run of `pages`, as `zarn --headless --list` starts it.
  void StartListRun(const std::vector<std::string>& pages) {
    state().HandedList = common::WriteCommaText(pages) + ",";
    state().ExternalListMode = true;
    settings().keyword_box.text = "kw";
    driver_->Find();
  }
  // Page workers that read each page they take as holding `files_per_page` files, taking
  // pages as the real worker does (none once 301 candidates wait).
  void PagesHoldFiles(int files_per_page) {
    workers_->page_work = [this, files_per_page](CrawlState& s, const PageWorkerSettings&) {
      while (auto page = page_steps::TakeNextPage(s)) {
        pages_read_.push_back(*page);
        for (int i = 0; i < files_per_page; ++i) {
          s.CandidateList.push_back(*page + "/f" + std::to_string(i) + ".jpg,");
        }
      }
    };
  }
  // Download workers that take at most `per_worker` candidates each.
  void DownloadsTake(std::size_t per_worker) {
    workers_->download_work = [this, per_worker](CrawlState& s, const DownloadWorkerSettings&) {
      for (std::size_t i = 0; i < per_worker && !s.CandidateList.empty(); ++i) {
        files_taken_.push_back(s.CandidateList.pop_front());
      }
    };
  }
  bool RunIsOver() {
    return window_->commands().Mode() == WindowMode::kIdle && !state().CrawlActive &&
           state().RunningChains == 0;
  }

  std::vector<std::string> pages_read_;
  std::vector<std::string> files_taken_;
};

TEST_F(CrawlChainsTest, TheStartPageCompletingDuringAListRunStartsNoChains) {
  settings().threads = 2;
  StartListRun(Pages("http://h.example", 3));
  ASSERT_EQ(workers_->page_starts, 2);
  // The embedded browser's start page (about:blank) finishes loading after the run began.
  view_.LoadPage("about:blank", "");
  view_.AnswerSnapshots(PageWithLinks({}));
  EXPECT_EQ(workers_->page_starts, 2);
  EXPECT_EQ(state().RunningChains, 2);

  workers_->RunWorkers();
  EXPECT_TRUE(RunIsOver());
  EXPECT_EQ(state().RunningChains.Running(), 0);
  EXPECT_EQ(state().CycleCounter, 1);
}

TEST_F(CrawlChainsTest, WorkersOfAStoppedRunNeverCountInTheNextRun) {
  settings().threads = 3;
  PagesHoldFiles(1);
  DownloadsTake(1000);
  StartListRun(Pages("http://old.example", 2));
  driver_->Stop();
  ASSERT_TRUE(RunIsOver());
  // A new run starts before the stopped run's workers have ended.
  StartListRun(Pages("http://new.example", 2));
  const int new_run_starts = workers_->page_starts;
  ASSERT_EQ(new_run_starts, 6);

  workers_->RunWorkers();
  EXPECT_TRUE(RunIsOver());
  EXPECT_EQ(state().RunningChains.Running(), 0);
  // The old workers' end events started nothing: only the new run's chains went on.
  EXPECT_EQ(workers_->download_starts, 3);
  EXPECT_EQ(files_taken_, (std::vector<std::string>{"http://new.example/p0.html/f0.jpg,",
                                                    "http://new.example/p1.html/f0.jpg,"}));
}

TEST_F(CrawlChainsTest, EveryRunSendsTheBrowsersPagesThroughTheWorkersProxy) {
  // A list run loads nothing in the browser itself; the slideshow's pages go the same way.
  settings().use_proxy = true;
  settings().proxies = {"proxy.example:3128"};
  StartListRun(Pages("http://h.example", 1));
  EXPECT_EQ(fakes_.browser_proxy.Current(), "proxy.example:3128");
  workers_->RunWorkers();
  settings().use_proxy = false;
  StartListRun(Pages("http://h.example", 1));
  EXPECT_EQ(fakes_.browser_proxy.Current(), "none");
}

TEST_F(CrawlChainsTest, StopActsWhileTheStartPageIsStillLoading) {
  driver_->Collect();
  ASSERT_EQ(window_->commands().Mode(), WindowMode::kCrawling);
  ASSERT_EQ(state().RunningChains, 0);  // no chain before the page has loaded
  view_.busy = true;

  driver_->Stop();

  EXPECT_TRUE(state().StopFlag->load());
  EXPECT_EQ(view_.stop_calls, 1);
  EXPECT_TRUE(RunIsOver());
  EXPECT_EQ(narration_.told.back(), "slot 14");
  // The page completing after the stop harvests nothing.
  view_.LoadPage(view_.navigations.back(), "kw");
  EXPECT_EQ(view_.pending_snapshots(), 0u);
  EXPECT_EQ(workers_->page_starts, 0);
}

TEST_F(CrawlChainsTest, AStartPageThatNeverLoadsEndsTheRunWithItsError) {
  settings().page_timeout = 3000;
  driver_->Collect();
  view_.BeginLoad(view_.navigations.back());  // the server never answers
  clock_.Advance(3000);

  EXPECT_EQ(view_.stop_calls, 1);
  EXPECT_EQ(window_->Panels()[5], "Error: http://127.0.0.1/start.html");
  EXPECT_EQ(state().FailedPageLoads, 1);
  workers_->RunWorkers();
  EXPECT_TRUE(RunIsOver());
  EXPECT_TRUE(window_->commands().Enabled(Command::kCollect));
  // The stopped load's late completion reads nothing.
  view_.FinishLoad("");
  EXPECT_EQ(view_.pending_snapshots(), 0u);
}

TEST_F(CrawlChainsTest, ANextResultsPageThatNeverLoadsEndsTheRunAfterItsPages) {
  settings().page_timeout = 3000;
  settings().next_page_detection = true;
  settings().priority_urls = {"127.0.0.1/start"};
  settings().threads = 2;
  driver_->Collect();
  CompleteResultsPage(PageWithLinks({{"http://a.example/1.html", "a result with a long title"},
                                     {"http://127.0.0.1/start.html?page=2", "next"}}));
  workers_->RunWorkers();
  ASSERT_TRUE(state().NextPageLoading);
  view_.BeginLoad(view_.navigations.back());
  clock_.Advance(3000);
  workers_->RunWorkers();
  EXPECT_TRUE(RunIsOver());
  EXPECT_EQ(state().FailedPageLoads, 1);
}

TEST_F(CrawlChainsTest, EveryPageOfACollectRunIsAnalysedUnderTheCandidateCap) {
  // 40 pages of 30 files: the cap of 301 waiting candidates stops page workers every ten pages
  // or so, long after the start page's harvest found no next page.
  settings().threads = 3;
  PagesHoldFiles(30);
  DownloadsTake(1000);
  driver_->Collect();
  std::vector<std::pair<std::string, std::string>> links;
  for (const std::string& page : Pages("http://site.example", 40)) links.push_back({page, "p"});
  CompleteResultsPage(PageWithLinks(links));
  ASSERT_TRUE(state().EndReached);

  workers_->RunWorkers();

  EXPECT_TRUE(RunIsOver());
  EXPECT_EQ(pages_read_.size(), 40u);
  EXPECT_EQ(files_taken_.size(), 40u * 30u);
}

TEST_F(CrawlChainsTest, EveryFileOfAListRunsLastBatchIsTaken) {
  // 250 pages: batches of 100, 100 and 50; the last one ends the list while its files wait.
  settings().threads = 4;
  PagesHoldFiles(5);
  DownloadsTake(7);
  StartListRun(Pages("http://h.example", 250));

  workers_->RunWorkers();

  EXPECT_TRUE(RunIsOver());
  EXPECT_EQ(pages_read_.size(), 250u);
  EXPECT_EQ(files_taken_.size(), 250u * 5u);
  EXPECT_TRUE(state().CandidateList.empty());
}

TEST_F(CrawlChainsTest, ChainsWithoutWorkWaitForTheLastPageAndShareItsFiles) {
  settings().threads = 3;
  DownloadsTake(1);
  driver_->Collect();
  CompleteResultsPage(PageWithLinks({{"http://site.example/only.html", "the only page"}}));
  ASSERT_EQ(workers_->page_starts, 3);
  // The first page worker took the only page and is slow with it; the other two find nothing.
  state().CrawlList.pop_front();
  int page_workers_run = 0;
  workers_->page_work = [&](CrawlState& s, const PageWorkerSettings&) {
    if (++page_workers_run == 3) {
      for (int i = 0; i < 30; ++i) s.CandidateList.push_back("http://f/" + std::to_string(i) + ",");
    }
  };
  workers_->RunAt(1);
  workers_->RunAt(1);
  // Their download workers find nothing; the chains wait instead of ending.
  while (workers_->Waiting() > 1) workers_->RunAt(1);
  EXPECT_EQ(state().RunningChains, 3);

  workers_->RunWorkers();

  EXPECT_TRUE(RunIsOver());
  EXPECT_EQ(files_taken_.size(), 30u);
  // Once the page was read, every chain downloaded its files.
  EXPECT_EQ(workers_->max_in_flight_downloads, 3);
}

}  // namespace
}  // namespace zarn
