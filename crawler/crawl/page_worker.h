#pragma once

#include <memory>

#include "crawler/crawl/chain_workers.h"
#include "platform/failure_log.h"
#include "platform/http_client.h"

namespace zarn {

// The page worker of a chain: takes pages from CrawlList, fetches each, reads its title and
// links and sorts the links into download candidates and overdrive pages, until the crawl
// list is empty, 301 or more files wait for download, or a stop is asked for. It runs on its
// own thread (ThreadedChainWorkers lowers it to the idle priority); every step on the crawl
// state runs on the main thread through the context's UI thread, one entry at a time, and
// once a step is refused (the shutdown has begun) the worker ends without touching anything
// more. One object serves every chain at once: Run keeps each worker's state on its stack.
// The context's objects must outlive every call of Run that still reaches them through the
// UI thread; the client factory is shared with running workers.
class PageWorker : public PageWorkerRunner {
 public:
  PageWorker(CrawlWorkerContext context, std::shared_ptr<platform::HttpClientFactory> http);

  void Run(const PageWorkerSettings& settings, const platform::StopToken& stop) override;

 private:
  CrawlWorkerContext context_;
  std::shared_ptr<platform::HttpClientFactory> http_;
  // The window's failure log, taken on the main thread at construction.
  platform::FailureLog* log_;
};

}  // namespace zarn
