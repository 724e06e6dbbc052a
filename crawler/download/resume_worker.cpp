#include "crawler/download/resume_worker.h"

#include <chrono>
#include <filesystem>
#include <system_error>

#include "common/file_io.h"
#include "crawler/crawl/chain_workers.h"
#include "crawler/download/download_candidate.h"
#include "crawler/download/download_naming.h"
#include "crawler/download/file_transfers.h"
#include "crawler/download/part_file.h"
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
            ResumeSteps& steps, const std::atomic<bool>& stop_flag,
            platform::HttpClientFactory& http, platform::FtpClientFactory& ftp)
      : task_(std::move(task)),
        stop_(stop),
        ui_(ui),
        steps_(steps),
        stop_flag_(stop_flag),
        http_(http),
        ftp_(ftp) {}

  void Run() {
    if (stop_flag_.load()) return;
    if (task_.url.empty()) {
      stop_.WaitUnlessStopped(kEmptyRowPause);
      return;
    }
    const DownloadCandidate parts = ParseCandidate(task_.url);
    TransferByProtocol(
        parts, task_.no_ftp, [&] { Http(parts, http_); }, [&] { Ftp(parts, ftp_); });
    Main([&] { steps_.MarkInterrupted(task_); });
  }

 private:
  bool Stopped() const { return stop_flag_.load() || stop_.StopRequested(); }

  template <typename Fn>
  void Main(Fn&& fn) {
    if (!ui_.Call(std::forward<Fn>(fn))) throw ShutdownStarted{};
  }

  // The row's ".part" (or a partial file of exactly the listed bytes under its name), opened
  // below the download folder without following a link. Nothing there leaves the row as it is.
  PartFile OpenLocal() const {
    if (task_.path.empty()) {
      PartFile none;
      none.fault = FolderFault::kNotOurs;
      return none;
    }
    return OpenPartToResume(common::PathFromCp932(task_.download_folder),
                            common::PathFromCp932(task_.path), task_.on_disk);
  }

  // The offset the transfer starts from: the bytes on disk as listed, but never beyond what
  // the file really holds (a power cut may have lost the last writes). A file that holds the
  // whole size but never took its name is fetched again.
  std::int64_t ResumeOffset(std::int64_t size_on_disk) const {
    const std::int64_t offset = std::min(task_.on_disk, size_on_disk);
    if (task_.size > 0 && offset >= task_.size) return 0;
    return offset;
  }

  // A row whose file cannot be used: "Error", and a full or unwritable folder told.
  void RefuseFor(FolderFault fault) {
    Refuse();
    if (IsDiskTrouble(fault)) Main([&] { steps_.DiskTrouble(fault, task_.url); });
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
    const std::int64_t bytes = part_.Size();
    if (bytes < task_.offset) return;
    task_.received = bytes - task_.offset;
  }

  void UpdatePercent() {
    if (task_.size > 0) task_.percent = PercentOf(task_.Total(), task_.size);
  }

  // The end of a transfer: "完了" only for a file of exactly the row's size, once its ".part"
  // has taken its name.
  void End(const platform::TransferError& error) {
    UpdatePercent();
    Main([&] { steps_.ShowProgress(task_); });
    FolderFault fault = FolderFault::kNone;
    if (!error && !Stopped() && task_.size > 0 && task_.Total() == task_.size &&
        (fault = FinishPart(part_)) == FolderFault::kNone) {
      task_.state = kStateDone;
      task_.percent = 100;
      Main([&] { steps_.Completed(task_); });
    } else {
      task_.state = kStateError;
      if (error.kind == platform::TransferErrorKind::kDiskFull) fault = FolderFault::kNoSpace;
      if (error || fault != FolderFault::kNone) {
        task_.message = "Error: " + task_.url;
        Main([&] {
          steps_.ShowMessage(task_.message);
          if (IsDiskTrouble(fault)) steps_.DiskTrouble(fault, task_.url);
        });
      }
    }
    part_ = {};
  }

  platform::FileTarget Target() const {
    platform::FileTarget target;
    target.path = common::PathFromCp932(task_.path + kPartSuffix);
    target.fd = part_.file.get();
    target.resume_from = task_.offset;
    target.max_bytes = task_.size > 0 ? task_.size : -1;
    return target;
  }

  void Http(const DownloadCandidate& parts, platform::HttpClientFactory& factory) {
    part_ = OpenLocal();
    if (part_.fault == FolderFault::kMissing) return;  // nothing to continue; the row stays
    if (!part_.ok()) return RefuseFor(part_.fault);
    const std::int64_t on_disk = ResumeOffset(part_.Size());
    task_.offset = on_disk > kRefetchBelow ? on_disk : 0;

    platform::HttpRequest request =
        FileRequest(parts, task_.timeout_ms, task_.proxy, task_.user_agent, &stop_flag_);
    request.on_progress = [this](std::int64_t so_far, std::int64_t) { return Progress(so_far); };
    Begin();
    const std::unique_ptr<platform::HttpClient> http = factory.Create();
    const platform::HttpResult result = http->GetToFile(request, Target());
    // A server that ignored the range sent the whole file, written from the start. Without a
    // success status nothing was written: the file still ends at the offset.
    const long status = result.response.status;
    if (status >= 200 && status < 300) task_.offset = result.response.file_offset;
    task_.received = result.response.body_bytes;
    if (!result.ok()) CountWhatIsOnDisk();
    End(result.error);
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
    part_ = OpenLocal();
    if (!part_.ok()) return RefuseFor(part_.fault);
    Begin();
    const platform::FtpResume resume = ftp->SupportsResume();
    if (resume.ok() && resume.supported) {
      // The client cuts the file to the offset and writes the rest of the document after it.
      task_.offset = ResumeOffset(part_.Size());
      const platform::FtpTransfer got = ftp->Get(
          parts.document, Target(),
          [this](std::int64_t so_far, std::int64_t) { return Progress(so_far); }, &stop_flag_);
      task_.received = got.bytes;
      if (!got.ok()) CountWhatIsOnDisk();
      End(got.error);
    }
    part_ = {};
    // Without a restart offset nothing is fetched: the row stays "----" and ends as "Error".
    Main([&] { steps_.FinishRow(task_); });
  }

  ResumeTask task_;
  const platform::StopToken& stop_;
  platform::UiThread& ui_;
  ResumeSteps& steps_;
  const std::atomic<bool>& stop_flag_;
  platform::HttpClientFactory& http_;
  platform::FtpClientFactory& ftp_;
  std::chrono::steady_clock::time_point last_progress_{};
  PartFile part_;  // the row's ".part" while the transfer runs
};

}  // namespace

void ResumeWorker::Run(const ResumeTask& given, const platform::StopToken& stop) {
  try {
    ResumeJob(given, stop, ui_, steps_, *stop_flag_, http_, ftp_).Run();
  } catch (const ShutdownStarted&) {
    // The window is closing: nothing of it may be touched any more.
  }
}

void ThreadedResumeWorkers::Start(const ResumeTask& task, std::function<void()> ended) {
  StartIdleWorker(tasks_, ui_, "resume worker", runner_, task, std::move(ended));
}

}  // namespace zarn
