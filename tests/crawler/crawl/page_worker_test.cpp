/*
 * Runs a page worker on its own thread against scripted HTTP answers, while the test thread plays
 * the main thread and carries out the steps the worker posts to it. A test fills the crawl list,
 * scripts the answers, starts the worker, pumps until it has ended and then inspects the lists and
 * the recorded requests. The posted steps run only when the test thread asks for them, so waiting
 * for the worker without pumping would stall it. The cases range from an ordinary page to
 * redirects, failures, stopping, shutdown and proxy settings.
 */
#include "crawler/crawl/page_worker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "crawler/crawl/support/crawl_window_fixture.h"
#include "platform/fake/fake_http_client.h"

namespace zarn {
namespace {

using namespace std::chrono_literals;

// Upper limit for each wait, so that a worker that hangs fails the test instead of blocking it.
constexpr auto kBound = 20s;

class PageWorkerTest : public ::testing::Test, public CrawlWindowFixture {
 protected:
  PageWorkerTest() {
    settings_.folder_keyword = "cats";
    settings_.precision = 1999;  // no random halving
    settings_.page_timeout_ms = 4321;
    settings_.tempo = 0;
    settings_.user_agent = "TestAgent/1.0";
    settings_.extension_list = {"", "jpg", "zip"};
    settings_.explanation = true;
    window().settings().overdrive = true;
  }

  // Starts one page worker on a thread of its own.
  void StartWorker() {
    worker_ = std::make_unique<PageWorker>(
        context(), std::make_shared<platform::FakeHttpClientFactory>(script_));
    ended_ = std::make_shared<std::atomic<bool>>(false);
    // The task holds copies of the settings and a share of the end flag, but only a bare pointer
    // to the worker, so the worker must outlive the thread's use of it. Later changes to settings_
    // do not reach a worker already started.
    task_ = std::make_unique<platform::BackgroundTask>(
        "page worker", [worker = worker_.get(), settings = settings_,
                        ended = ended_](const platform::StopToken& stop) {
          worker->Run(settings, stop);
          ended->store(true);
        });
  }

  // Runs the worker's main-thread steps as they come until it has ended (bounded).
  void PumpUntilEnded() {
    const auto deadline = std::chrono::steady_clock::now() + kBound;
    while (!ended_->load() && std::chrono::steady_clock::now() < deadline) {
      ui().WaitForPending(10ms);
      ui().RunPending();
    }
    ASSERT_TRUE(ended_->load());
    // Joined only after the flag is set: no main-thread steps are run during this wait, so a
    // worker still in need of one could not finish.
    ASSERT_TRUE(task_->StopAndWait(std::chrono::steady_clock::now() + kBound));
  }

  void RunWorker() {
    StartWorker();
    PumpUntilEnded();
  }

  std::unique_ptr<PageWorker> worker_;
  std::shared_ptr<std::atomic<bool>> ended_;
  std::unique_ptr<platform::BackgroundTask> task_;
  std::shared_ptr<platform::FakeHttpScript> script_ = std::make_shared<platform::FakeHttpScript>();
  PageWorkerSettings settings_;
};

// Two links have a listed extension, one of them in capitals, and one leads to a folder; the mail
// address and the .txt file must end up in no list.
constexpr const char* kIndex =
    "<html><head><title>Cats gallery</title></head><body>"
    "<a href=\"a.jpg\"> <a href='http://other.example/b.JPG'> <a href=./sub/>"
    "<a href=\"mailto:me@site.example\"> <a href=\"notes.txt\"></body></html>";

TEST_F(PageWorkerTest, AWorkerOfAStoppedRunTouchesNoListOfTheNextRun) {
  // Read before Reset(), so the worker carries the number of the run that has ended. The page
  // itself is served normally, which leaves the outdated number as the reason for not touching the
  // lists.
  settings_.chain_generation = state().RunningChains.Generation();
  // The run was stopped and the next one has begun (its stop flag clear again).
  state().RunningChains.Reset();
  state().CrawlList.assign({"http://site.example/index.html"});
  script_->Serve("http://site.example/index.html", kIndex);
  RunWorker();
  EXPECT_EQ(state().CrawlList.size(), 1u);
  EXPECT_TRUE(state().CandidateList.empty());
}

TEST_F(PageWorkerTest, SortsThePageLinksAndLearnsThePage) {
  state().CrawlList.assign({"http://site.example/index.html"});
  script_->Serve("http://site.example/index.html", kIndex);
  RunWorker();

  std::vector<std::string> candidates = state().CandidateList.ToVector();
  // Files enter the list at random places, so the order has to be fixed before comparing.
  std::sort(candidates.begin(), candidates.end());
  EXPECT_EQ(candidates, (std::vector<std::string>{"http://other.example/b.JPG,Cats gallery-",
                                                  "http://site.example/a.jpg,Cats gallery-"}));
  EXPECT_EQ(state().OverdriveList.ToVector(),
            (std::vector<std::string>{"http://site.example/sub/"}));
  EXPECT_EQ(state().KeywordPages.ToVector(),
            (std::vector<std::string>{"http://site.example/index.html"}));
  EXPECT_TRUE(state().CrawlList.empty());
  EXPECT_EQ(window().Panels()[5], "http://site.example/index.html");

  const std::vector<platform::FakeHttpRecord> records = script_->Records();
  ASSERT_EQ(records.size(), 1u);
  const platform::HttpRequest& r = records[0].request;
  EXPECT_EQ(r.user_agent, "TestAgent/1.0");
  EXPECT_EQ(r.referer, "http://site.example");
  EXPECT_EQ(r.read_timeout, 4321ms);
  EXPECT_TRUE(r.follow_redirects);
  EXPECT_EQ(r.proxy_host, "");
}

TEST_F(PageWorkerTest, ARedirectReplacesThePageUrl) {
  state().CrawlList.assign({"http://site.example/old.html"});
  platform::FakeHttpAnswer moved;
  moved.redirect_to = "https://new.example/dir/page.html";
  script_->Answer("http://site.example/old.html", moved);
  script_->Serve("https://new.example/dir/page.html",
                 "<html><title>Moved cats</title><img src=\"x.jpg\"><img src=\"y.jpg\"></html>");
  RunWorker();
  // The relative x.jpg is resolved against the address reached after the redirect, and that
  // address is also the one learned, not the old one.
  EXPECT_TRUE(state().CandidateList.contains("https://new.example/dir/x.jpg,Moved cats-"));
  EXPECT_EQ(state().KeywordPages.ToVector(),
            (std::vector<std::string>{"https://new.example/dir/page.html"}));
}

TEST_F(PageWorkerTest, AFailedPageIsForgottenAndTheNextTaken) {
  state().KeywordPages.assign({"http://site.example/gone.html", "http://site.example/kept.html"});
  state().CrawlList.assign({"http://site.example/gone.html", "http://site.example/index.html"});
  script_->Serve("http://site.example/index.html", kIndex);  // gone.html gets the default 404
  RunWorker();
  EXPECT_EQ(script_->RequestedUrls(), (std::vector<std::string>{"http://site.example/gone.html",
                                                                "http://site.example/index.html"}));
  // gone.html is struck out after its 404, kept.html stays, and index.html is appended once the
  // same worker has read it.
  EXPECT_EQ(state().KeywordPages.ToVector(),
            (std::vector<std::string>{"http://site.example/kept.html",
                                      "http://site.example/index.html"}));
}

TEST_F(PageWorkerTest, With301WaitingCandidatesTheWorkerEndsAtOnce) {
  state().CrawlList.assign({"http://site.example/index.html"});
  for (int i = 0; i < 301; ++i)
    state().CandidateList.push_back("http://f.example/" + std::to_string(i));
  RunWorker();
  EXPECT_TRUE(script_->Records().empty());
  EXPECT_EQ(state().CrawlList.size(), 1u);
}

TEST_F(PageWorkerTest, StopDropsTheTransferAndEndsTheWorker) {
  state().CrawlList.assign({"http://site.example/slow.html", "http://site.example/index.html"});
  platform::FakeHttpAnswer slow;
  slow.body = kIndex;
  slow.hold = true;  // answers only when released, which never happens
  script_->Answer("http://site.example/slow.html", slow);
  StartWorker();
  const auto deadline = std::chrono::steady_clock::now() + kBound;
  // Waits for the request to be on record, so that the stop arrives during the held transfer and
  // not before it.
  while (script_->Records().empty() && std::chrono::steady_clock::now() < deadline) {
    ui().WaitForPending(10ms);
    ui().RunPending();
  }
  ASSERT_EQ(script_->Records().size(), 1u);
  state().StopFlag->store(true);
  PumpUntilEnded();
  // index.html was next in the crawl list; its absence here shows that the worker did not go on
  // after the stop.
  EXPECT_EQ(script_->RequestedUrls(), (std::vector<std::string>{"http://site.example/slow.html"}));
  EXPECT_TRUE(state().CandidateList.empty());
}

TEST_F(PageWorkerTest, AfterShutdownBeganTheWorkerTouchesNothing) {
  state().CrawlList.assign({"http://site.example/index.html"});
  // Shutdown begins before the worker starts, and the worker must still end by itself, since
  // RunWorker fails once the time limit passes.
  ui().BeginShutdown();
  RunWorker();
  EXPECT_TRUE(script_->Records().empty());
  EXPECT_EQ(state().CrawlList.size(), 1u);
}

TEST_F(PageWorkerTest, ProxyPortMustBeANumber) {
  state().CrawlList.assign({"http://site.example/index.html", "http://site.example/2.html"});
  // A port with a trailing letter is rejected as a whole: it is not read as 80, and no direct
  // request is made in its place.
  settings_.proxy = {"proxy.example", "80x"};
  RunWorker();
  EXPECT_TRUE(script_->Records().empty());

  state().CrawlList.assign({"http://site.example/index.html"});
  script_->Serve("http://site.example/index.html", kIndex);
  settings_.proxy = {"proxy.example", "8080"};
  RunWorker();
  const std::vector<platform::FakeHttpRecord> records = script_->Records();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].request.proxy_host, "proxy.example");
  EXPECT_EQ(records[0].request.proxy_port, 8080);
}

TEST_F(PageWorkerTest, SecondCycleLearnsNothing) {
  state().CycleCounter = 1;
  state().CrawlList.assign({"http://site.example/index.html"});
  script_->Serve("http://site.example/index.html",
                 "<html><title>Cats and kittens gallery</title><a href=\"a.jpg\"> "
                 "<a href=\"b.jpg\"></html>");
  RunWorker();
  // The second cycle still collects files; it is the learning of pages and words that no longer
  // happens.
  EXPECT_EQ(state().CandidateList.size(), 2u);
  EXPECT_TRUE(state().KeywordPages.empty());
  EXPECT_TRUE(state().KeywordWords.empty());
}

}  // namespace
}  // namespace zarn
