/*
 * Runs the prefetch thread pool against a scripted HTTP client, a fake system and a UI thread that
 * the test pumps by hand. Rows go from the queue through UI-thread steps to the worker threads,
 * which request them from the script and put the answers into the page store. The tests judge the
 * outcome by the script's request log and the store's contents. A test has to keep pumping,
 * normally through RunUntil, or the threads get no further rows.
 */
#include "browser/prefetch/prefetcher.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "browser/core/status_bar_model.h"
#include "browser/lists/prefetch_queue.h"
#include "browser/pages/page_status_bar.h"
#include "browser/prefetch/support/fake_wall_clock.h"
#include "platform/fake/fake_http_client.h"
#include "platform/fake/fake_system.h"
#include "platform/fake/manual_ui_thread.h"
#include "support/temp_dir.h"

namespace vorlane {
namespace {

using platform::FakeHttpAnswer;

// The pool on the window's queue and status bar, with the UI thread run by the test.
class PrefetcherTest : public ::testing::Test {
 protected:
  PrefetcherTest()
      : store_(std::make_shared<PageStore>(dir_ / "pages", clock_)),
        script_(std::make_shared<platform::FakeHttpScript>()),
        prefetcher_(tasks_, system_) {
    prefetcher_.Attach({store_, std::make_shared<platform::FakeHttpClientFactory>(script_)});
  }
  ~PrefetcherTest() override {
    // StopAll blocks the thread that would otherwise run the UI steps, so the shutdown of the UI
    // thread is begun first. An empty result is what counts as every task having ended.
    ui_.BeginShutdown();
    EXPECT_TRUE(tasks_.StopAll(std::chrono::steady_clock::now() + std::chrono::seconds(5)).empty());
  }

  void Start(PrefetchSettings settings) {
    PrefetchThreadSettings timing;
    // Both waits are cut to milliseconds here; ThreadCountFollowsTheSettings passes no timing and
    // runs on the defaults.
    timing.take_pause = std::chrono::milliseconds(1);
    timing.idle_wait = std::chrono::milliseconds(5);
    prefetcher_.StartThreads(settings, std::make_shared<PrefetchUiSteps>(ui_, queue_, status_),
                             timing);
  }
  // Runs the threads' UI-thread steps until `done` holds; false after ten seconds.
  bool RunUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The condition is tested before the deadline, so one that comes true in the last round still
    // counts. The 20 ms limit on the wait lets a change in the store or the script be noticed even
    // when no UI step arrives.
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      ui_.WaitForPending(std::chrono::milliseconds(20));
      ui_.RunPending();
    }
    return true;
  }
  static std::string Url(int i) { return "http://h/p" + std::to_string(i) + ".html"; }

  // The order of the members matters: store_ is built from dir_ and clock_, and prefetcher_ from
  // tasks_ and system_. Destruction runs in reverse, so the pool goes before what it uses.
  testing_support::TempDir dir_;
  testing::FakeWallClock clock_;
  std::shared_ptr<PageStore> store_;
  std::shared_ptr<platform::FakeHttpScript> script_;
  platform::FakeSystem system_;
  platform::ManualUiThread ui_;
  PrefetchQueue queue_;
  StatusBarModel status_model_;
  PageStatusBar status_{status_model_};
  platform::BackgroundTasks tasks_;
  Prefetcher prefetcher_;
};

TEST_F(PrefetcherTest, ThreadCountFollowsTheSettings) {
  struct Case {
    bool on;
    int saki_th;
    std::size_t threads;
  };
  // One thread runs besides the extra ones, so 4 gives 5 and 15 gives 16; switched off, the number
  // is ignored and none starts.
  for (const Case c : {Case{false, 4, 0}, Case{true, 1, 2}, Case{true, 4, 5}, Case{true, 15, 16}}) {
    platform::BackgroundTasks tasks;
    Prefetcher prefetcher(tasks, system_);
    prefetcher.Attach({store_, std::make_shared<platform::FakeHttpClientFactory>(script_)});
    prefetcher.StartThreads({.enabled = c.on, .pages_only = true, .extra_threads = c.saki_th},
                            std::make_shared<PrefetchUiSteps>(ui_, queue_, status_));
    EXPECT_EQ(tasks.Size(), c.threads) << c.saki_th;
    // StartedCount gives the extra threads and not the total: 4 where the task list holds 5.
    EXPECT_EQ(prefetcher.StartedCount(), c.on ? c.saki_th : 0);
    tasks.RequestStopAll();
    EXPECT_TRUE(RunUntil([&] {
      tasks.RemoveEnded();
      return tasks.Size() == 0;
    }));
  }
}

TEST_F(PrefetcherTest, WithPrefetchingOffTheQueueIsNeverRead) {
  Start({.enabled = false, .pages_only = true, .extra_threads = 4});
  queue_.PushIfAbsent(Url(0));
  ui_.RunPending();
  EXPECT_EQ(tasks_.Size(), 0u);
  EXPECT_EQ(queue_.Size(), 1u);
}

TEST_F(PrefetcherTest, OneThreadFetchesAListInItsOrder) {
  for (int i = 0; i < 100; ++i) {
    script_->Serve(Url(i), "<html>" + std::to_string(i) + "</html>");
    queue_.PushIfAbsent(Url(i));
  }
  Start({.enabled = true, .pages_only = true, .extra_threads = 0});
  // With a single thread no two requests can overlap, which is what makes the order of the log
  // predictable.
  ASSERT_TRUE(RunUntil([&] { return script_->RequestedUrls().size() == 100; }));
  std::vector<std::string> expected;
  for (int i = 0; i < 100; ++i) expected.push_back(Url(i));
  EXPECT_EQ(script_->RequestedUrls(), expected);
}

TEST_F(PrefetcherTest, ThePoolFetchesEachRowOnce) {
  for (int i = 0; i < 100; ++i) {
    script_->Serve(Url(i), "<html>" + std::to_string(i) + "</html>");
    queue_.PushIfAbsent(Url(i));
  }
  Start({.enabled = true, .pages_only = true, .extra_threads = 4});
  // Waiting for the store rather than the log means that each page was fetched to its end; 100
  // requests for 100 stored pages then leave no room for a row taken twice.
  ASSERT_TRUE(RunUntil([&] {
    for (int i = 0; i < 100; ++i) {
      if (!store_->LookUp(Url(i))) return false;
    }
    return true;
  }));
  EXPECT_EQ(script_->RequestedUrls().size(), 100u);
}

TEST_F(PrefetcherTest, ANewTopListEmptiesTheQueueAndTheThreadFinishesItsPage) {
  FakeHttpAnswer held;
  held.body = "<html>held</html>";
  held.hold = true;
  script_->Answer(Url(0), held);
  for (int i = 0; i < 5; ++i) queue_.PushIfAbsent(Url(i));
  Start({.enabled = true, .pages_only = true, .extra_threads = 0});
  // The request has to be seen before the queue is cleared; otherwise row 0 could be thrown away
  // with the others and never be asked for.
  ASSERT_TRUE(RunUntil([&] { return script_->RequestedUrls().size() == 1; }));
  queue_.Clear();  // BeginList
  script_->Release();
  ASSERT_TRUE(RunUntil([&] { return store_->LookUp(Url(0)).has_value(); }));
  script_->Serve(Url(9), "<html>next list</html>");
  queue_.PushIfAbsent(Url(9));
  ASSERT_TRUE(RunUntil([&] { return script_->RequestedUrls().size() == 2; }));
  // Rows 1 to 4 are missing from the log because they were still queued when it was cleared.
  EXPECT_EQ(script_->RequestedUrls(), (std::vector<std::string>{Url(0), Url(9)}));
}

TEST_F(PrefetcherTest, AStopEndsAThreadWaitingOnAStalledServer) {
  FakeHttpAnswer stalled;
  stalled.hold = true;
  script_->Answer(Url(0), stalled);
  queue_.PushIfAbsent(Url(0));
  Start({.enabled = true, .pages_only = false, .extra_threads = 1});
  ASSERT_TRUE(RunUntil([&] { return script_->RequestedUrls().size() == 1; }));
  // The answer is never released, so the stop itself has to break off the request. The fixture's
  // destructor makes the same two calls again, so both must bear being repeated.
  ui_.BeginShutdown();
  EXPECT_TRUE(tasks_.StopAll(std::chrono::steady_clock::now() + std::chrono::seconds(5)).empty());
  EXPECT_FALSE(store_->LookUp(Url(0)));
}

TEST_F(PrefetcherTest, ThreadsUseTheSystemsHttpProxyAndShowTheByteCount) {
  // The http entry stands between two others, so taking the first or the last would give f:21 or
  // s:443.
  system_.proxy_text = "ftp=f:21 http=proxy.example:8080 https=s:443";
  script_->Serve(Url(0), "<html>0123456789</html>");
  queue_.PushIfAbsent(Url(0));
  Start({.enabled = true, .pages_only = true, .extra_threads = 0});
  ASSERT_TRUE(RunUntil([&] { return store_->LookUp(Url(0)).has_value(); }));
  const auto records = script_->Records();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].request.proxy_host, "proxy.example");
  EXPECT_EQ(records[0].request.proxy_port, 8080);
  // The body is 23 bytes long: 6 for the opening tag, 10 digits and 7 for the closing tag.
  EXPECT_EQ(status_.PanelText(1), "23");
}

}  // namespace
}  // namespace vorlane
