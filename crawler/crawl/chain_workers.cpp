#include "crawler/crawl/chain_workers.h"

#include "platform/thread_priority.h"

namespace zarn {
namespace {

template <typename Runner, typename Settings>
void StartWorker(platform::BackgroundTasks& tasks, platform::UiThread& ui, const char* name,
                 std::shared_ptr<Runner> runner, const Settings& settings,
                 std::function<void()> ended) {
  // Handles of workers that have ended are dropped first: a long crawl starts many thousands.
  tasks.RemoveEnded();
  tasks.Start(name, [runner = std::move(runner), settings, ui = &ui,
                     ended = std::move(ended)](const platform::StopToken& stop) {
    platform::LowerCurrentThreadPriority();
    try {
      runner->Run(settings, stop);
    } catch (...) {
      // A failing worker ends silently; its chain goes on with the end event.
    }
    ui->Post(ended);
  });
}

}  // namespace

ThreadedChainWorkers::ThreadedChainWorkers(platform::BackgroundTasks& tasks, platform::UiThread& ui,
                                           std::shared_ptr<PageWorkerRunner> page,
                                           std::shared_ptr<DownloadWorkerRunner> download)
    : tasks_(tasks), ui_(ui), page_(std::move(page)), download_(std::move(download)) {}

void ThreadedChainWorkers::StartPageWorker(const PageWorkerSettings& settings,
                                           std::function<void()> ended) {
  StartWorker(tasks_, ui_, "page worker", page_, settings, std::move(ended));
}

void ThreadedChainWorkers::StartDownloadWorker(const DownloadWorkerSettings& settings,
                                               std::function<void()> ended) {
  StartWorker(tasks_, ui_, "download worker", download_, settings, std::move(ended));
}

}  // namespace zarn
