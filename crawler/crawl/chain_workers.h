#pragma once

#include <functional>
#include <memory>

#include "crawler/crawl/crawl_state.h"
#include "crawler/crawl/random_source.h"
#include "crawler/crawl/worker_settings.h"
#include "crawler/shell/main_window_model.h"
#include "platform/background_task.h"
#include "platform/thread_priority.h"
#include "platform/ui_thread.h"

namespace zarn {

// What the workers of a chain share with the driver. Everything here belongs to the main
// thread: a worker reaches it only inside ui.Call, one short step at a time, and checks
// Call's result (false once shutdown began: the step did not run). None is owned.
struct CrawlWorkerContext {
  platform::UiThread& ui;
  CrawlState& state;
  MainWindowModel& window;  // settings, status panels, hidden counters
  RandomSource& random;
};

// Starts the workers of the chains. Each worker runs on its own thread at the lowest
// priority; `ended` runs on the main thread once the worker has ended (the driver's
// OnPageWorkerEnded and ContinueChain). Main thread only.
class ChainWorkers {
 public:
  virtual ~ChainWorkers() = default;
  virtual void StartPageWorker(const PageWorkerSettings& settings, std::function<void()> ended) = 0;
  virtual void StartDownloadWorker(const DownloadWorkerSettings& settings,
                                   std::function<void()> ended) = 0;
};

// The work of one page worker (PageWorker) or one download worker, from its start to
// its end, run on the worker's own thread. One runner serves every chain at once, so Run must
// keep its per-worker state on its own stack. `stop` is the worker's own stop request (the
// shutdown's bounded stop); the crawl's StopFlag is read from the state's shared flag.
class PageWorkerRunner {
 public:
  virtual ~PageWorkerRunner() = default;
  virtual void Run(const PageWorkerSettings& settings, const platform::StopToken& stop) = 0;
};

// Posts `fn` (when set) to the main thread when it goes out of scope, also when a throw passes.
struct PostOnExit {
  platform::UiThread& ui;
  const std::function<void()>& fn;
  ~PostOnExit() {
    if (fn) ui.Post(fn);
  }
};

// Starts `runner->Run(settings, stop)` as a task of `tasks` at the idle priority and posts
// `ended` (when set) to the main thread once it has ended, whether it returned or threw.
// Main thread only.
template <typename Runner, typename Settings>
void StartIdleWorker(platform::BackgroundTasks& tasks, platform::UiThread& ui, const char* name,
                     std::shared_ptr<Runner> runner, const Settings& settings,
                     std::function<void()> ended) {
  // Handles of workers that have ended are dropped first: a long crawl starts many thousands.
  tasks.RemoveEnded();
  tasks.Start(name, [runner = std::move(runner), settings, ui = &ui,
                     ended = std::move(ended)](const platform::StopToken& stop) {
    platform::LowerCurrentThreadPriority();
    // A failing worker's end event still comes; the task writes the failure to the log.
    const PostOnExit post_ended{*ui, ended};
    runner->Run(settings, stop);
  });
}

class DownloadWorkerRunner {
 public:
  virtual ~DownloadWorkerRunner() = default;
  virtual void Run(const DownloadWorkerSettings& settings, const platform::StopToken& stop) = 0;
};

// ChainWorkers on real threads: each worker is a task of the window's worker registry (so the
// shutdown stops it with the others), lowered to the idle priority, its end posted to the main
// thread. The runners are shared with the running workers, which may outlive this object when
// a shutdown lets a stuck one go. Main thread only.
class ThreadedChainWorkers : public ChainWorkers {
 public:
  ThreadedChainWorkers(platform::BackgroundTasks& tasks, platform::UiThread& ui,
                       std::shared_ptr<PageWorkerRunner> page,
                       std::shared_ptr<DownloadWorkerRunner> download);

  void StartPageWorker(const PageWorkerSettings& settings, std::function<void()> ended) override;
  void StartDownloadWorker(const DownloadWorkerSettings& settings,
                           std::function<void()> ended) override;

 private:
  platform::BackgroundTasks& tasks_;
  platform::UiThread& ui_;
  std::shared_ptr<PageWorkerRunner> page_;
  std::shared_ptr<DownloadWorkerRunner> download_;
};

}  // namespace zarn
