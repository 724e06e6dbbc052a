#include "crawler/crawl/chain_workers.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <sstream>

#include "platform/fake/manual_ui_thread.h"
#include "platform/thread_priority.h"
#include "support/temp_dir.h"

namespace zarn {
namespace {

using namespace std::chrono_literals;

// Notes how it was run: on which thread and at which priority.
class ProbeRunner : public PageWorkerRunner, public DownloadWorkerRunner {
 public:
  void Run(const PageWorkerSettings& settings, const platform::StopToken&) override {
    Probe();
    keyword = settings.folder_keyword;
  }
  void Run(const DownloadWorkerSettings&, const platform::StopToken&) override {
    Probe();
    // Thrown after Probe(), so the failing worker still leaves its notes behind.
    throw std::runtime_error("a failing worker");
  }
  std::atomic<bool> lowest_priority{false};
  std::atomic<bool> other_thread{false};
  std::string keyword;

 private:
  void Probe() {
    int policy = 0;
    sched_param param{};
    pthread_getschedparam(pthread_self(), &policy, &param);
    lowest_priority =
        policy == SCHED_OTHER &&
        getpriority(PRIO_PROCESS, static_cast<id_t>(gettid())) == platform::kWorkerNice;
    other_thread = std::this_thread::get_id() != main_thread;
  }

 public:
  std::thread::id main_thread = std::this_thread::get_id();
};

TEST(ThreadedChainWorkersTest, WorkersRunApartAtTheLowestPriorityAndEndOnTheMainThread) {
  platform::ManualUiThread ui;
  testing_support::TempDir home;
  auto log = std::make_shared<platform::FailureLog>();
  log->OpenFile(home.path() / "zarn.log");
  platform::BackgroundTasks tasks(log);
  auto runner = std::make_shared<ProbeRunner>();
  ThreadedChainWorkers workers(tasks, ui, runner, runner);
  std::thread::id ended_on;
  int ended = 0;
  PageWorkerSettings settings;
  settings.folder_keyword = "kw";
  workers.StartPageWorker(settings, [&] {
    ended_on = std::this_thread::get_id();
    ++ended;
  });
  // A worker that fails still ends its half of the chain.
  workers.StartDownloadWorker({}, [&] { ++ended; });
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (ended < 2 && std::chrono::steady_clock::now() < deadline) {
    ui.WaitForPending(10ms);
    ui.RunPending();
  }
  ASSERT_EQ(ended, 2);
  EXPECT_EQ(ended_on, std::this_thread::get_id());
  EXPECT_TRUE(runner->other_thread);
  EXPECT_TRUE(runner->lowest_priority);
  EXPECT_EQ(runner->keyword, "kw");
  EXPECT_TRUE(tasks.StopAll(std::chrono::steady_clock::now() + 10s).empty());
  // ... and its failure is not lost.
  std::ostringstream logged;
  logged << std::ifstream(home.path() / "zarn.log").rdbuf();
  EXPECT_NE(logged.str().find("a failing worker"), std::string::npos) << logged.str();
}

}  // namespace
}  // namespace zarn
