#pragma once

#include <atomic>
#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "crawler/crawl/worker_settings.h"
#include "crawler/download/download_file.h"
#include "crawler/download/download_steps.h"
#include "crawler/download/file_transfers.h"
#include "crawler/download/part_file.h"
#include "platform/background_task.h"
#include "platform/ftp_client.h"
#include "platform/http_client.h"
#include "platform/ui_thread.h"

namespace zarn {

// Thrown when a main-thread step could not run because the shutdown has begun: the worker
// ends at once and touches nothing of the window again.
struct ShutdownBegun {};
// Thrown when a failure ends the worker (the end sweep then runs).
struct WorkerEnds {};

// The transfers of one download worker, on its thread: the file at hand, the worker's HTTP
// client (one connection kept for the HEAD and the GET of every file) and its FTP client.
// Lives on the worker's stack; the main-thread steps run through the UI thread.
class DownloadJob {
 public:
  DownloadJob(const DownloadWorkerSettings& settings, const platform::StopToken& stop,
              platform::UiThread& ui, DownloadSteps& steps,
              std::shared_ptr<std::atomic<bool>> stop_flag, platform::HttpClient& http,
              platform::FtpClientFactory& ftp_factory);

  // The common start and the HTTP or FTP transfer of one candidate entry.
  void Transfer(const std::string& entry, const LiveDownloadOptions& options);
  // End sweep: a file still running becomes "Error".
  void EndSweep();
  // The per-file fields cleared between two candidates.
  void ClearFile();
  // The next candidate, when the last main-thread step of the file just transferred took it
  // (so that ending one file and taking the next wake the main thread once); given once.
  std::optional<NextCandidate> TakeNextTaken() { return std::exchange(next_taken_, std::nullopt); }

  bool Stopped() const { return stop_flag_->load() || stop_.StopRequested(); }

 private:
  // One GET: the file is judged when its headers come, and its body goes into its ".part" or
  // is declined (passed, already there) without a byte written.
  void Http(const LiveDownloadOptions& options);
  // A HEAD for the size, then the URL and the name handed to the download manager.
  void HandOff(const LiveDownloadOptions& options);
  // HTTP steps 3 to 12 on the headers of the file's answer: its size shown, the type and size
  // tests, naming and filing (with `claim`, its ".part" made). The most bytes its body may
  // bring (-1: no bound), or nullopt when it is not fetched (its row then finished).
  std::optional<std::int64_t> Judge(const platform::HttpResponse& headers,
                                    const LiveDownloadOptions& options, bool claim);
  void Ftp(const LiveDownloadOptions& options);
  // Naming and filing shared by both transfers (HTTP steps 8 to 11); false when the file is
  // not to be fetched (its state and row are then finished). With `claim`, the file's ".part" is
  // created in the same main-thread step that found the name free, so that two chains never
  // write one name, and the download is recorded in the journal before anything is written.
  bool NameAndFile(bool pass_message_shown, bool claim);
  // The file could not be written for `fault`: "Error", and a full or unwritable folder told.
  void FailOnDisk(FolderFault fault);
  // "Error" shown, the disk trouble `fault` told, the row finished, in one main-thread step.
  void FailAndFinish(FolderFault fault = FolderFault::kNone);
  // Where the body goes: the claimed ".part", bounded by `limit` bytes (-1: none).
  platform::FileTarget Target(std::int64_t limit) const;
  void Pass(bool show_message);
  // "Error" with the message "Error: " + URL; Fail shows the message too.
  void MarkFailed();
  void Fail();
  // Main thread, inside a step: the size cell, when the headers have told a size not yet shown.
  void ShowSizeIfDue();
  // Main thread, inside a step: with "ダウンリスト簡略化", the file's row and size, shown only
  // once it is fetched.
  void ShowInSimpleList();
  // Main thread, inside the file's last step: its row finished, and the worker's next
  // candidate taken.
  void FinishRowAndTakeNext();
  // The end of a transfer: the final count shown, the state by the outcome ("完了" only at
  // 100 percent, once the ".part" is renamed to its name), the row finished.
  void EndTransfer(const platform::TransferError& error);
  // The progress events of a transfer, coalesced to one report per 100 ms.
  bool Progress(std::int64_t so_far);
  void ShowProgressNow();
  platform::HttpRequest Request() const;
  // Runs `exchange` again while the server answers that it is busy (429, or 503 naming a
  // time), waiting what its Retry-After asks within the settings' bounds; a stop ends the
  // wait. The last answer.
  platform::HttpResult UntilNotBusy(const std::function<platform::HttpResult()>& exchange);
  // Takes the file name a Content-Disposition header of `answer` gives as the document part.
  void TakeServerName(const platform::HttpResponse& answer);
  // Runs a main-thread step and waits for it.
  template <typename Fn>
  void Main(Fn&& fn) {
    if (!ui_.Call(std::forward<Fn>(fn))) throw ShutdownBegun{};
  }
  // Runs `fn` inside a callback of the HTTP client, where nothing may be thrown: what `fn`
  // throws is kept (and the callback answers as a refusal does) until RethrowFromCallback.
  template <typename Fn>
  auto Guarded(Fn&& fn) -> decltype(fn()) {
    try {
      return fn();
    } catch (...) {
      if (!from_callback_) from_callback_ = std::current_exception();
      return decltype(fn()){};
    }
  }
  // Throws again what a callback of the last transfer kept.
  void RethrowFromCallback();

  const DownloadWorkerSettings& settings_;
  const platform::StopToken& stop_;
  platform::UiThread& ui_;
  DownloadSteps& steps_;
  std::shared_ptr<std::atomic<bool>> stop_flag_;
  platform::HttpClient& http_;
  platform::FtpClientFactory& ftp_factory_;
  std::unique_ptr<platform::FtpClient> ftp_;
  bool size_to_show_ = false;  // the size came and waits for its step
  DownloadFile file_;
  PartFile part_;  // the ".part" being written, while a transfer runs
  std::chrono::steady_clock::time_point last_progress_{};
  std::exception_ptr from_callback_;         // thrown inside a client's callback, not yet rethrown
  std::optional<NextCandidate> next_taken_;  // by the last step of the file at hand
};

}  // namespace zarn
