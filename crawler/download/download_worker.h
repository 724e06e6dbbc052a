#pragma once

#include <atomic>
#include <memory>

#include "crawler/crawl/chain_workers.h"
#include "crawler/download/download_steps.h"
#include "platform/ftp_client.h"
#include "platform/http_client.h"
#include "platform/ui_thread.h"

namespace zarn {

// The download worker of a chain (Download): takes candidate files from CandidateList one by
// one, asks each file's size, decides whether it is wanted, names and files it and fetches it
// over HTTP or FTP, reporting every step through the main-thread steps. One runner serves
// every chain at once: Run keeps each worker's state (its clients, the file at hand) on its own
// stack. The steps, the UI thread and the factories are not owned and must outlive every
// worker that Call can still reach (Call returns false once the shutdown has begun, and the
// worker then ends without touching them again).
class DownloadWorker : public DownloadWorkerRunner {
 public:
  DownloadWorker(platform::UiThread& ui, DownloadSteps& steps, CrawlState& state,
                 platform::HttpClientFactory& http, platform::FtpClientFactory& ftp);

  void Run(const DownloadWorkerSettings& settings, const platform::StopToken& stop) override;

 private:
  platform::UiThread& ui_;
  DownloadSteps& steps_;
  platform::HttpClientFactory& http_;
  platform::FtpClientFactory& ftp_;
  std::shared_ptr<std::atomic<bool>> stop_flag_;
};

}  // namespace zarn
