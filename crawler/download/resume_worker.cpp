#include "crawler/download/resume_worker.h"

#include <chrono>
#include <filesystem>
#include <system_error>

#include "common/cp932_text.h"
#include "common/file_io.h"
#include "crawler/crawl/chain_workers.h"
#include "crawler/download/download_candidate.h"
#include "crawler/download/download_naming.h"
#include "crawler/download/percent.h"
#include "crawler/download/transfer_requests.h"

namespace zarn {
namespace {

// At most this many bytes on disk are fetched again from the start.
inline constexpr std::int64_t kRefetchBelow = 1000;
inline constexpr auto kEmptyRowPause = std::chrono::milliseconds(70);
inline constexpr auto kProgressInterval = std::chrono::milliseconds(100);

// The main thread is gone for good: the worker ends at once.
struct ShutdownStarted {};

// One resume worker's run, on its thread.
class ResumeJob {
 public:
  ResumeJob(ResumeTask task, const platform::StopToken& stop, platform::UiThread& ui,
            ResumeSteps& steps, const std::atomic<bool>& stop_flag)
      : task_(std::move(task)), stop_(stop), ui_(ui), steps_(steps), stop_flag_(stop_flag) {}

  void Run(platform::HttpClientFactory& http, platform::FtpClientFactory& ftp) {
    if (stop_flag_.load()) return;
    if (task_.url.empty()) {
      stop_.WaitUnlessStopped(kEmptyRowPause);
      return;
    }
    const DownloadCandidate parts = ParseCandidate(task_.url);
    if (common::SameTextNoCase(parts.protocol, "ftp")) {
      if (!task_.no_ftp) Ftp(parts, ftp);
    } else {
      Http(parts, http);
    }
    Main([&] { steps_.MarkInterrupted(task_); });
  }

 private:
  bool Stopped() const { return stop_flag_.load() || stop_.StopRequested(); }

  template <typename Fn>
  void Main(Fn&& fn) {
    if (!ui_.Call(std::forward<Fn>(fn))) throw ShutdownStarted{};
  }

  // The row's file as it is now: usable when it is a regular file (no link, no folder) that
  // resolves inside the download folder. A missing file leaves the row as it is.
  enum class Local { kMissing, kUnusable, kUsable };
  Local CheckLocal(std::int64_t* size_on_disk) const {
    if (!ResolvesInsideFolder(task_.path, task_.download_folder)) return Local::kUnusable;
    std::error_code error;
    const auto path = common::PathFromCp932(task_.path);
    const auto status = std::filesystem::symlink_status(path, error);
    if (status.type() == std::filesystem::file_type::not_found) return Local::kMissing;
    if (error || status.type() != std::filesystem::file_type::regular) return Local::kUnusable;
    const auto bytes = std::filesystem::file_size(path, error);
    if (error) return Local::kUnusable;
    *size_on_disk = static_cast<std::int64_t>(bytes);
    return Local::kUsable;
  }

  // The offset the transfer starts from: the bytes on disk as listed, but never beyond what
  // the file really holds (a power cut may have lost the last writes).
  std::int64_t ResumeOffset(std::int64_t size_on_disk) const {
    return std::min(task_.on_disk, size_on_disk);
  }

  void Refuse() {
    task_.state = kStateError;
    task_.message = "Error: " + task_.url;
    Main([&] {
      steps_.ShowMessage(task_.message);
      steps_.FinishRow(task_);
    });
  }

  void Begin() {
    task_.state = kStateNone;
    task_.percent = 0;
    Main([&] { steps_.StartRow(task_); });
  }

  bool Progress(std::int64_t so_far) {
    if (Stopped()) return false;
    task_.received = so_far;
    UpdatePercent();
    const auto now = std::chrono::steady_clock::now();
    if (now - last_progress_ >= kProgressInterval) {
      last_progress_ = now;
      Main([&] { steps_.ShowProgress(task_); });
    }
    return true;
  }

  // After a failed transfer the file holds what was written before the failure, which the
  // client may not have counted (a write that failed half-way): the row lists that.
  void CountWhatIsOnDisk() {
    std::error_code error;
    const auto bytes = std::filesystem::file_size(common::PathFromCp932(task_.path), error);
    if (error || static_cast<std::int64_t>(bytes) < task_.offset) return;
    task_.received = static_cast<std::int64_t>(bytes) - task_.offset;
  }

  void UpdatePercent() {
    if (task_.size > 0) task_.percent = PercentOf(task_.Total(), task_.size);
  }

  // The end of a transfer: "完了" only for a file of exactly the row's size.
  void End(bool transferred) {
    UpdatePercent();
    Main([&] { steps_.ShowProgress(task_); });
    if (transferred && !Stopped() && task_.size > 0 && task_.Total() == task_.size) {
      task_.state = kStateDone;
      task_.percent = 100;
      Main([&] { steps_.Completed(task_); });
    } else {
      task_.state = kStateError;
      if (!transferred) {
        task_.message = "Error: " + task_.url;
        Main([&] { steps_.ShowMessage(task_.message); });
      }
    }
  }

  void Http(const DownloadCandidate& parts, platform::HttpClientFactory& factory) {
    std::int64_t size_on_disk = 0;
    const Local local = CheckLocal(&size_on_disk);
    if (local == Local::kMissing) return;  // nothing to continue; the row stays as it is
    if (local == Local::kUnusable) return Refuse();
    const std::int64_t on_disk = ResumeOffset(size_on_disk);
    task_.offset = on_disk > kRefetchBelow ? on_disk : 0;

    platform::HttpRequest request =
        FileRequest(parts, task_.timeout_ms, task_.proxy, task_.user_agent, &stop_flag_);
    request.on_progress = [this](std::int64_t so_far, std::int64_t) { return Progress(so_far); };
    Begin();
    const std::unique_ptr<platform::HttpClient> http = factory.Create();
    const platform::HttpResult result =
        http->GetToFile(request, {common::PathFromCp932(task_.path), task_.offset});
    // A server that ignored the range sent the whole file, written from the start. Without a
    // success status nothing was written: the file still ends at the offset.
    const long status = result.response.status;
    if (status >= 200 && status < 300) task_.offset = result.response.file_offset;
    task_.received = result.response.body_bytes;
    if (!result.ok()) CountWhatIsOnDisk();
    End(result.ok());
    Main([&] { steps_.FinishRow(task_); });
  }

  void Ftp(const DownloadCandidate& parts, platform::FtpClientFactory& factory) {
    task_.ftp = true;
    const std::unique_ptr<platform::FtpClient> ftp = factory.Create();
    struct Disconnect {
      platform::FtpClient& client;
      ~Disconnect() { client.Disconnect(); }
    } disconnect{*ftp};
    const platform::FtpLogin login = FileFtpLogin(parts, task_.ftp_user, task_.ftp_password,
                                                  task_.passive_ftp, task_.timeout_ms);
    const std::string folder = FtpFolderOf(parts);
    if (ftp->Connect(login) || (!folder.empty() && ftp->ChangeDir(folder))) {
      Main([&] { steps_.FinishRow(task_); });
      return;
    }
    std::int64_t size_on_disk = 0;
    const Local local = CheckLocal(&size_on_disk);
    if (local != Local::kUsable) return Refuse();
    Begin();
    const platform::FtpResume resume = ftp->SupportsResume();
    if (resume.ok() && resume.supported) {
      // The client cuts the file to the offset and writes the rest of the document after it.
      task_.offset = ResumeOffset(size_on_disk);
      const platform::FtpTransfer got = ftp->Get(
          parts.document, {common::PathFromCp932(task_.path), task_.offset},
          [this](std::int64_t so_far, std::int64_t) { return Progress(so_far); }, &stop_flag_);
      task_.received = got.bytes;
      if (!got.ok()) CountWhatIsOnDisk();
      End(got.ok());
    }
    // Without a restart offset nothing is fetched: the row stays "----" and ends as "Error".
    Main([&] { steps_.FinishRow(task_); });
  }

  ResumeTask task_;
  const platform::StopToken& stop_;
  platform::UiThread& ui_;
  ResumeSteps& steps_;
  const std::atomic<bool>& stop_flag_;
  std::chrono::steady_clock::time_point last_progress_{};
};

}  // namespace

void ResumeWorker::Run(const ResumeTask& given, const platform::StopToken& stop) {
  try {
    ResumeJob(given, stop, ui_, steps_, *stop_flag_).Run(http_, ftp_);
  } catch (const ShutdownStarted&) {
    // The window is closing: nothing of it may be touched any more.
  }
}

void ThreadedResumeWorkers::Start(const ResumeTask& task, std::function<void()> ended) {
  StartIdleWorker(tasks_, ui_, "resume worker", runner_, task, std::move(ended));
}

}  // namespace zarn
