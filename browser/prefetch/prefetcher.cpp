#include "browser/prefetch/prefetcher.h"

#include <algorithm>
#include <string>

#include "common/text_helpers.h"
#include "platform/thread_priority.h"

namespace vorlane {

void Prefetcher::StartThreads(const PrefetchSettings& settings,
                              std::shared_ptr<PrefetchSteps> steps,
                              const PrefetchThreadSettings& timing) {
  started_count_ = 0;
  if (!settings.enabled || !services_.store || !services_.http) return;
  // The window keeps at most 31 threads.
  const int threads = std::clamp(settings.extra_threads, 0, 30);
  started_count_ = threads;
  const std::string proxy = common::SystemProxy("http", system_.ProxyText());
  PrefetchThreadSettings thread_settings = timing;
  thread_settings.text_only = settings.pages_only;
  if (!proxy.empty()) {
    const std::size_t colon = proxy.find(':');
    thread_settings.proxy_host = proxy.substr(0, colon);
    if (colon != std::string::npos) thread_settings.proxy_port = proxy.substr(colon + 1, 10);
  }
  const PrefetchShared shared{services_.store, services_.http, std::move(steps), services_.cookies,
                              services_.user_agent};
  for (int i = 0; i <= threads; ++i) {
    tasks_.Start("prefetch " + std::to_string(i + 1),
                 [thread_settings, shared](const platform::StopToken& stop) {
                   platform::LowerCurrentThreadPriority();
                   PrefetchThread thread(thread_settings, shared, stop);
                   thread.Run();
                 });
  }
}

}  // namespace vorlane
