/*
 * Binds both kinds of worker to the StartIdleWorker template. page_ and download_ are passed by
 * copy, so each task holds its own share of its runner, and the settings are copied into the task
 * as well: the caller's settings object need not outlive the call.
 */
#include "crawler/crawl/chain_workers.h"

namespace zarn {

ThreadedChainWorkers::ThreadedChainWorkers(platform::BackgroundTasks& tasks, platform::UiThread& ui,
                                           std::shared_ptr<PageWorkerRunner> page,
                                           std::shared_ptr<DownloadWorkerRunner> download)
    : tasks_(tasks), ui_(ui), page_(std::move(page)), download_(std::move(download)) {}

void ThreadedChainWorkers::StartPageWorker(const PageWorkerSettings& settings,
                                           std::function<void()> ended) {
  StartIdleWorker(tasks_, ui_, "page worker", page_, settings, std::move(ended));
}

void ThreadedChainWorkers::StartDownloadWorker(const DownloadWorkerSettings& settings,
                                               std::function<void()> ended) {
  StartIdleWorker(tasks_, ui_, "download worker", download_, settings, std::move(ended));
}

}  // namespace zarn
