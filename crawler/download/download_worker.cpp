#include "crawler/download/download_worker.h"

#include <charconv>
#include <chrono>
#include <exception>

#include "crawler/download/download_job.h"

namespace zarn {
namespace {

// A proxy whose port is not a number cannot be asked anything.
bool UsableProxy(const WorkerProxy& proxy) {
  if (proxy.host.empty()) return true;
  int port = 0;
  const char* end = proxy.port.data() + proxy.port.size();
  const auto [at, error] = std::from_chars(proxy.port.data(), end, port);
  return !proxy.port.empty() && error == std::errc() && at == end;
}

// The pause between files: the tempo plus one waits of 1 ms, over as soon as the run is
// stopped or the worker asked to stop.
void TempoPause(int tempo, const DownloadJob& job, const platform::StopToken& stop) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(tempo + 1);
  while (!job.Stopped()) {
    const auto left = end - std::chrono::steady_clock::now();
    if (left <= std::chrono::steady_clock::duration::zero()) return;
    stop.WaitUnlessStopped(std::chrono::milliseconds(1));
  }
}

}  // namespace

DownloadWorker::DownloadWorker(platform::UiThread& ui, DownloadSteps& steps, CrawlState& state,
                               platform::HttpClientFactory& http, platform::FtpClientFactory& ftp)
    : ui_(ui), steps_(steps), http_(http), ftp_(ftp), stop_flag_(state.StopFlag) {}

void DownloadWorker::Run(const DownloadWorkerSettings& settings, const platform::StopToken& stop) {
  if (!UsableProxy(settings.proxy)) return;
  const std::unique_ptr<platform::HttpClient> http = http_.Create();
  DownloadJob job(settings, stop, ui_, steps_, stop_flag_, *http, ftp_);
  auto take = [&] {
    NextCandidate next;
    if (!ui_.Call([&] { next = steps_.TakeNextCandidate(); })) throw ShutdownBegun{};
    return next;
  };
  std::exception_ptr failure;
  try {
    try {
      NextCandidate next = take();
      while (next.entry) {
        if (job.Stopped()) break;
        job.Transfer(*next.entry, next.options);
        std::optional<NextCandidate> taken = job.TakeNextTaken();
        next = taken ? std::move(*taken) : take();
        TempoPause(settings.tempo, job, stop);
        if (!next.entry && next.pages_waiting) {
          // Pages are still being read: one more look after another pause.
          TempoPause(settings.tempo, job, stop);
          next = take();
        }
        job.ClearFile();
      }
    } catch (const ShutdownBegun&) {
      throw;
    } catch (...) {
      // A failure outside a file's guarded transfer ends the worker, after its sweep; the
      // worker's task writes it to the log.
      failure = std::current_exception();
    }
    job.EndSweep();
    if (failure) std::rethrow_exception(failure);
  } catch (const ShutdownBegun&) {
    // The window is closing: nothing of it may be touched any more.
  }
}

}  // namespace zarn
