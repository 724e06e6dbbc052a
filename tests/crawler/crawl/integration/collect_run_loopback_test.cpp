#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "common/comma_text.h"
#include "crawler/crawl/chain_workers.h"
#include "crawler/crawl/crawl_driver.h"
#include "crawler/crawl/page_worker.h"
#include "crawler/crawl/support/crawl_fixture.h"
#include "platform/core/curl_http_client.h"
#include "platform/integration/support/http_test_server.h"

namespace zarn {
namespace {

using namespace std::chrono_literals;

// A download worker for the test: takes the candidates off the list, one main-thread step
// each, and keeps them (the run's end empties the list).
class KeepingDownloads : public DownloadWorkerRunner {
 public:
  explicit KeepingDownloads(CrawlWorkerContext context) : context_(context) {}
  void Run(const DownloadWorkerSettings&, const platform::StopToken& stop) override {
    while (!stop.StopRequested()) {
      std::string taken;
      const bool ran = context_.ui.Call([&] {
        if (!context_.state.CandidateList.empty()) taken = context_.state.CandidateList.pop_front();
      });
      if (!ran || taken.empty()) return;
      std::lock_guard lock(mutex_);
      taken_.push_back(taken);
    }
  }
  void Clear() {
    std::lock_guard lock(mutex_);
    taken_.clear();
  }
  std::vector<std::string> Taken() {
    std::lock_guard lock(mutex_);
    std::vector<std::string> sorted = taken_;
    std::sort(sorted.begin(), sorted.end());
    return sorted;
  }

 private:
  CrawlWorkerContext context_;
  std::mutex mutex_;
  std::vector<std::string> taken_;
};

// Whole runs on real threads: the driver, the page workers with the libcurl client against a
// loopback site, and the embedded browser played by the fake view (it hands over the
// document the start page would give).
class CrawlRunLoopbackTest : public CrawlFixture {
 protected:
  CrawlRunLoopbackTest() {
    const std::string page_tail(80, ' ');  // pages long enough to be read
    server_.Serve("/a.html",
                  "<html><head><title>Cat pictures</title></head><body>" + page_tail +
                      "<a href=\"photos/x.jpg\"><a href='/files/y.zip'><a href=movie.mpg>"
                      "<a href=\"mailto:me@x.example\"><img src=\"photos/X.JPG\"></body></html>",
                  "text/html");
    server_.Serve("/b/index.html",
                  "<html><title>Cat links</title><body>" + page_tail +
                      "<img src=\"c.jpg\"><a href=\"../a.html\"><a href=\"sub/\"></body></html>",
                  "text/html");
    settings().address_box.text = server_.Url("/start.html");
    settings().threads = 3;
    settings().tempo = 0;
    settings().overdrive = false;
    settings().explanation = false;
    settings().always_extensions.clear();
    for (FileTypeSetting& type : settings().file_types) type.collect = false;
    settings().file_types[0].collect = true;
    settings().file_types[0].extensions = "jpg";
    settings().file_types[1].collect = true;
    settings().file_types[1].extensions = "zip";
    view_.location_name = "cat";
    const CrawlWorkerContext context{ui_, state(), *window_, random_};
    downloads_ = std::make_shared<KeepingDownloads>(context);
    chains_ = std::make_unique<ThreadedChainWorkers>(
        window_->workers(), ui_,
        std::make_shared<PageWorker>(context, std::make_shared<platform::CurlHttpClientFactory>()),
        downloads_);
    driver_->SetWorkers(chains_.get());
  }
  ~CrawlRunLoopbackTest() override {
    ui_.BeginShutdown();
    window_->workers().StopAll(std::chrono::steady_clock::now() + 10s);
  }

  // Runs the main thread's queue until the window is at rest again; false after 30 s.
  bool RunUntilIdle() {
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    while (std::chrono::steady_clock::now() < deadline) {
      // The short wait also lets the loop notice a worker that ends without queueing anything.
      ui_.WaitForPending(10ms);
      ui_.RunPending();
      // All four conditions are needed: the mode may be idle while a step is still queued or a
      // thread has yet to finish. Ended workers are dropped at the bottom of the loop, so the last
      // one is seen as gone on the following pass.
      if (window_->commands().Mode() == WindowMode::kIdle && state().RunningChains == 0 &&
          !ui_.HasPending() && window_->workers().Size() == 0) {
        return true;
      }
      window_->workers().RemoveEnded();
    }
    return false;
  }

  // A site of `pages` pages under `dir`, each linking `files` jpg files of its own and the
  // previous page; the page URLs in order.
  std::vector<std::string> ServeSite(const std::string& dir, int pages, int files) {
    std::vector<std::string> urls;
    for (int p = 0; p < pages; ++p) {
      std::string body = "<html><head><title>Cat page " + std::to_string(p) +
                         "</title></head><body>" + std::string(80, ' ');
      for (int f = 0; f < files; ++f) {
        body += "<img src=\"f" + std::to_string(p) + "-" + std::to_string(f) + ".jpg\">";
      }
      if (p > 0) body += "<a href=\"p" + std::to_string(p - 1) + ".html\">back</a>";
      body += "</body></html>";
      const std::string path = dir + "/p" + std::to_string(p) + ".html";
      server_.Serve(path, body, "text/html");
      urls.push_back(server_.Url(path));
    }
    return urls;
  }
  // The candidates a whole site of ServeSite gives, as the downloads take them.
  std::vector<std::string> SiteFiles(const std::string& dir, int pages, int files) {
    std::vector<std::string> all;
    for (int p = 0; p < pages; ++p) {
      for (int f = 0; f < files; ++f) {
        all.push_back(
            server_.Url(dir + "/f" + std::to_string(p) + "-" + std::to_string(f) + ".jpg") + ",");
      }
    }
    std::sort(all.begin(), all.end());
    return all;
  }

  // Declared first and so destroyed last, after the workers' objects that use it.
  test_support::HttpTestServer server_;
  std::shared_ptr<KeepingDownloads> downloads_;
  std::unique_ptr<ThreadedChainWorkers> chains_;
};

TEST_F(CrawlRunLoopbackTest, ACollectRunGathersExactlyTheSitesFilesOfTheCollectedTypes) {
  driver_->Collect();
  CompleteResultsPage(
      PageWithLinks({{server_.Url("/a.html"), "pictures"}, {server_.Url("/b/index.html"), "links"}},
                    {server_.Url("/top.jpg")}));
  ASSERT_TRUE(RunUntilIdle());

  // The harvest's own file comes with the keyword when explanations are on; here it is off.
  EXPECT_EQ(downloads_->Taken(), (std::vector<std::string>{
                                     server_.Url("/b/c.jpg") + ",",
                                     server_.Url("/files/y.zip") + ",",
                                     server_.Url("/photos/x.jpg") + ",",
                                     server_.Url("/top.jpg") + ",",
                                 }));
  EXPECT_EQ(state().CycleCounter, 1);
  // The pages read were recorded for the keyword and saved when the cycle ended.
  EXPECT_TRUE(std::filesystem::exists(Home("Maindata/cat.all")));
}

TEST_F(CrawlRunLoopbackTest, AKeywordRunCrawlsTheResultsOfALoopbackSearchEngine) {
  window_->engines().entries[0] = {"loopback", server_.Url("/search?q="), "", "u"};
  settings().keyword_box.text = "cat";
  settings().search_to_down = true;
  driver_->Find();
  ASSERT_EQ(view_.navigations.back(), server_.Url("/search?q=cat"));
  CompleteResultsPage(PageWithLinks({{server_.Url("/a.html"), "a result about cats"}}));
  ASSERT_TRUE(RunUntilIdle());
  EXPECT_EQ(downloads_->Taken(), (std::vector<std::string>{
                                     server_.Url("/files/y.zip") + ",",
                                     server_.Url("/photos/x.jpg") + ",",
                                 }));
}

TEST_F(CrawlRunLoopbackTest, AHandedListIsCrawledWithoutASearch) {
  state().HandedList = server_.Url("/a.html") + "," + server_.Url("/b/index.html") + ",";
  state().ExternalListMode = true;
  settings().keyword_box.text = "cat";
  driver_->Find();
  ASSERT_TRUE(RunUntilIdle());
  EXPECT_TRUE(view_.navigations.empty());
  EXPECT_EQ(downloads_->Taken(), (std::vector<std::string>{
                                     server_.Url("/b/c.jpg") + ",",
                                     server_.Url("/files/y.zip") + ",",
                                     server_.Url("/photos/x.jpg") + ",",
                                 }));
}

TEST_F(CrawlRunLoopbackTest, ACollectRunOfSeveralHundredPagesGetsEveryFileEveryTime) {
  // 400 pages of 3 files: the cap of 301 waiting candidates turns the chains to downloading
  // again and again long after the start page set the end of the results.
  constexpr int kPages = 400;
  constexpr int kFiles = 3;
  const std::vector<std::string> pages = ServeSite("/big", kPages, kFiles);
  settings().threads = 5;
  std::vector<std::pair<std::string, std::string>> links;
  for (const std::string& page : pages) links.push_back({page, "page"});
  for (int run = 0; run < 2; ++run) {
    downloads_->Clear();
    driver_->Collect();
    CompleteResultsPage(PageWithLinks(links));
    ASSERT_TRUE(RunUntilIdle()) << "run " << run;
    EXPECT_EQ(downloads_->Taken(), SiteFiles("/big", kPages, kFiles)) << "run " << run;
  }
}

TEST_F(CrawlRunLoopbackTest, AHandedListGetsTheFilesOfItsLastBatch) {
  // 250 pages: batches of 100, 100 and 50, the last ending the list while its files wait.
  constexpr int kPages = 250;
  constexpr int kFiles = 8;  // 400 files in the last batch: more than the cap
  const std::vector<std::string> pages = ServeSite("/list", kPages, kFiles);
  settings().threads = 4;
  state().HandedList = common::WriteCommaText(pages) + ",";
  state().ExternalListMode = true;
  settings().keyword_box.text = "cat";
  driver_->Find();
  ASSERT_TRUE(RunUntilIdle());
  EXPECT_EQ(downloads_->Taken(), SiteFiles("/list", kPages, kFiles));
}

TEST_F(CrawlRunLoopbackTest, AFileIsQueuedOncePerRunAlsoWhenItsPageIsReadAgain) {
  // The start page links itself and a subpage that links back to it; every page shows the
  // same picture. Named once, by the harvest that found it first.
  const std::string tail(80, ' ');
  server_.Serve(
      "/home.html",
      "<html><title>Cat home</title><body>" + tail +
          "<img src=\"top.jpg\"><a href=\"sub.html\"><a href=\"home.html\"></body></html>",
      "text/html");
  server_.Serve("/sub.html",
                "<html><title>Cat sub</title><body>" + tail +
                    "<img src=\"top.jpg\"><a href=\"home.html\"></body></html>",
                "text/html");
  settings().explanation = true;
  settings().address_box.text = server_.Url("/home.html");
  driver_->Collect();
  CompleteResultsPage(
      PageWithLinks({{server_.Url("/home.html"), "home"}, {server_.Url("/sub.html"), "sub"}},
                    {server_.Url("/top.jpg")}));
  ASSERT_TRUE(RunUntilIdle());
  EXPECT_EQ(downloads_->Taken(), std::vector<std::string>{server_.Url("/top.jpg") + ",cat"});
}

}  // namespace
}  // namespace zarn
