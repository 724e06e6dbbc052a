#pragma once

#include <memory>
#include <string>

#include "browser/prefetch/cookie_jar.h"
#include "browser/prefetch/page_store.h"
#include "browser/prefetch/prefetch_settings.h"
#include "browser/prefetch/prefetch_thread.h"
#include "platform/background_task.h"
#include "platform/http_client.h"
#include "platform/system.h"

namespace vorlane {

// What the prefetch threads are made of; both may be absent (no store could be opened), and
// then no thread starts.
struct PrefetchServices {
  std::shared_ptr<PageStore> store;
  std::shared_ptr<platform::HttpClientFactory> http;
  std::shared_ptr<const CookieJar> cookies = nullptr;  // the user's, kept in step with the engine
  std::string user_agent = {};                         // the engine's
};

// The pool of prefetch threads of the main window. `StartThreads` starts them into the task
// registry the window's model owns, which stops them (`GetCacheend`) at shutdown with its one
// deadline. UI thread only.
class Prefetcher {
 public:
  Prefetcher(platform::BackgroundTasks& tasks, const platform::System& system)
      : tasks_(tasks), system_(system) {}
  void Attach(PrefetchServices services) { services_ = std::move(services); }

  // With prefetching on, T + 1 threads (T = `extra_threads`) at the lowest priority, each with its
  // copy of `pages_only` and of the system's HTTP proxy. `steps` is what they do on the UI
  // thread. Once per run.
  void StartThreads(const PrefetchSettings& settings, std::shared_ptr<PrefetchSteps> steps,
                    const PrefetchThreadSettings& timing = {});
  // T when prefetching is on, else 0.
  int StartedCount() const { return started_count_; }

 private:
  PrefetchServices services_;
  platform::BackgroundTasks& tasks_;
  const platform::System& system_;
  int started_count_ = 0;
};

}  // namespace vorlane
