#include "crawler/download/download_job.h"

#include <ctime>
#include <exception>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>

#include "common/codeset.h"
#include "common/file_io.h"
#include "common/url.h"
#include "crawler/download/content_disposition.h"
#include "crawler/download/download_naming.h"
#include "crawler/download/file_type_test.h"
#include "crawler/download/percent.h"
#include "crawler/download/retry_after.h"
#include "crawler/download/transfer_requests.h"

namespace zarn {
namespace {

// The size taken for a file whose size the server did not tell, with "Size不明でも取得".
inline constexpr std::int64_t kUnknownSizeTaken = 99999;
inline constexpr auto kProgressInterval = std::chrono::milliseconds(100);

}  // namespace

// Everything but the stop flag is held by reference, so those objects must outlive the job.
DownloadJob::DownloadJob(const DownloadWorkerSettings& settings, const platform::StopToken& stop,
                         platform::UiThread& ui, DownloadSteps& steps,
                         std::shared_ptr<std::atomic<bool>> stop_flag, platform::HttpClient& http,
                         platform::FtpClientFactory& ftp_factory)
    : settings_(settings),
      stop_(stop),
      ui_(ui),
      steps_(steps),
      stop_flag_(std::move(stop_flag)),
      http_(http),
      ftp_factory_(ftp_factory) {}

void DownloadJob::Transfer(const std::string& entry, const LiveDownloadOptions& options) {
  file_.candidate = ParseCandidate(entry);
  file_.received = 0;
  file_.message = file_.candidate.url;
  if (file_.candidate.extension.empty()) return;  // a folder or a bare script: nothing to fetch
  TransferByProtocol(
      file_.candidate, settings_.no_ftp, [&] { Http(options); }, [&] { Ftp(options); });
  // Only a file still running has a row to mark (the step itself does nothing otherwise).
  if (file_.Is(kStateRunning)) Main([&] { steps_.MarkInterrupted(file_); });
}

void DownloadJob::EndSweep() {
  if (!file_.Is(kStateRunning)) return;
  // State and message are set before the step, because it reads them on the main thread while this
  // thread waits.
  file_.state = kStateError;
  file_.message = "Error: " + file_.candidate.url;
  Main([&] {
    steps_.ShowMessage(file_.message);
    steps_.FinishRow(file_, settings_.simple_list);
  });
}

void DownloadJob::ShowInSimpleList() {
  if (!settings_.simple_list) return;
  steps_.AddRow(file_);
  steps_.ShowSize(file_);
}

void DownloadJob::FinishRowAndTakeNext() {
  steps_.FinishRow(file_, settings_.simple_list);
  next_taken_ = steps_.TakeNextCandidate();
}

void DownloadJob::ClearFile() {
  file_.message.clear();
  file_.received = 0;
  file_.size = 0;
  file_.percent = 0;
  file_.row_id = 0;
  size_to_show_ = false;
  // A file that fails before it is named goes to the resume list without a path, never with
  // the path of the file before it.
  file_.file_name.clear();
  file_.target_folder.clear();
  file_.target_path.clear();
  part_ = {};
  file_.candidate.document.clear();
  file_.candidate.extension.clear();
  file_.candidate.protocol.clear();
  file_.candidate.explanation.clear();
}

// The request gets a plain pointer to the stop flag, which the job's shared pointer keeps alive.
platform::HttpRequest DownloadJob::Request() const {
  return FileRequest(file_.candidate, settings_.download_timeout_ms, settings_.proxy,
                     settings_.user_agent, stop_flag_.get());
}

void DownloadJob::Pass(bool show_message) {
  file_.state = kStatePass;
  if (show_message) file_.message = "Pass: " + file_.candidate.url;
  Main([&] {
    ShowSizeIfDue();
    if (show_message) steps_.ShowMessage(file_.message);
    FinishRowAndTakeNext();
  });
}

void DownloadJob::MarkFailed() {
  file_.state = kStateError;
  file_.message = "Error: " + file_.candidate.url;
}

void DownloadJob::Fail() {
  MarkFailed();
  Main([&] { steps_.ShowMessage(file_.message); });
}

void DownloadJob::ShowSizeIfDue() {
  if (!size_to_show_) return;
  size_to_show_ = false;
  steps_.ShowSize(file_);
}

bool DownloadJob::NameAndFile(bool pass_message_shown, bool claim) {
  const DownloadCandidate& c = file_.candidate;
  file_.file_name = DownloadFileName(c.explanation, c.document, file_.size);
  file_.target_folder =
      TypeFolderText(settings_.download_folder, settings_.folder_keyword, c.extension);
  file_.target_path = TargetPathText(file_.target_folder, file_.file_name);
  // The name is one path component; a folder keyword or download folder that would still
  // lead elsewhere is never written to.
  const auto path = common::PathFromCp932(file_.target_path);
  const auto folder = common::PathFromCp932(settings_.download_folder);
  if (!IsInsideFolder(path, folder)) {
    Pass(true);
    return false;
  }
  enum class Found { kFree, kHere, kElsewhere } found = Found::kFree;
  auto here = [&] {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
  };
  Main([&] {
    ShowSizeIfDue();
    steps_.LogAcceptedUrl(c.url);
    std::error_code error;
    if (!std::filesystem::is_directory(common::PathFromCp932(file_.target_folder), error)) {
      steps_.MakeTypeFolder(settings_.download_folder, file_.target_folder);
    }
    if (here()) {
      found = Found::kHere;
    } else if (steps_.InOtherFolders(settings_.download_folder, c.extension, file_.file_name)) {
      found = Found::kElsewhere;
    }
  });
  if (found != Found::kFree) {
    Pass(found == Found::kElsewhere && pass_message_shown);
    return false;
  }
  if (!claim) return true;
  // Recorded before its ".part" exists: a kill at any moment leaves no file in no list.
  if (!steps_.RecordBegun(file_)) {
    FailOnDisk(FolderFault::kNotWritable);
    return false;
  }
  // One main-thread step finds the name still free and makes its ".part", so that no other
  // chain can take the name in between.
  Main([&] {
    if (here()) {
      found = Found::kHere;  // another chain has just finished it
      return;
    }
    part_ = CreatePart(folder, path);
    // Another chain (or another zarn) writes the same name and size: the same file.
    if (part_.fault == FolderFault::kInUse) {
      found = Found::kHere;
    } else if (part_.ok()) {
      ShowInSimpleList();
    }
  });
  if (found != Found::kFree) {
    part_ = {};
    Pass(false);
    return false;
  }
  if (!part_.ok()) {
    FailOnDisk(part_.fault);
    return false;
  }
  return true;
}

void DownloadJob::FailOnDisk(FolderFault fault) {
  part_ = {};
  FailAndFinish(fault);
}

void DownloadJob::FailAndFinish(FolderFault fault) {
  MarkFailed();
  Main([&] {
    steps_.ShowMessage(file_.message);
    if (IsDiskTrouble(fault)) steps_.DiskTrouble(fault, file_.candidate.url);
    FinishRowAndTakeNext();
  });
}

platform::FileTarget DownloadJob::Target(std::int64_t limit) const {
  platform::FileTarget target;
  target.path = common::PathFromCp932(file_.target_path + kPartSuffix);
  target.fd = part_.file.get();
  target.max_bytes = limit;
  return target;
}

bool DownloadJob::Progress(std::int64_t so_far) {
  if (Stopped()) {
    file_.state = kStateError;
    return false;
  }
  file_.received = so_far;
  if (file_.size > 0) file_.percent = PercentOf(file_.received, file_.size);
  // A body already whole is not reported: the step that ends its transfer shows the count
  // (a small file's first bytes are all of it).
  if (file_.size > 0 && so_far >= file_.size) return true;
  const auto now = std::chrono::steady_clock::now();
  if (now - last_progress_ >= kProgressInterval) {
    last_progress_ = now;
    return Guarded([&] {
      ShowProgressNow();
      return true;
    });
  }
  return true;
}

void DownloadJob::RethrowFromCallback() {
  if (!from_callback_) return;
  std::exception_ptr thrown = std::exchange(from_callback_, nullptr);
  std::rethrow_exception(thrown);
}

void DownloadJob::ShowProgressNow() {
  Main([&] { steps_.ShowProgress(file_); });
}

platform::HttpResult DownloadJob::UntilNotBusy(
    const std::function<platform::HttpResult()>& exchange) {
  const BusyServerRule rule{settings_.busy_tries, settings_.busy_wait_s};
  for (int tries = 1;; ++tries) {
    platform::HttpResult result = exchange();
    if (result.ok()) return result;
    std::optional<std::int64_t> asked;
    if (const std::optional<std::string> header = result.response.Header("Retry-After")) {
      asked = RetryAfterSeconds(*header, static_cast<std::int64_t>(std::time(nullptr)));
    }
    const std::optional<int> wait = BusyServerWait(result.response.status, asked, tries, rule);
    if (!wait) return result;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(*wait);
    while (std::chrono::steady_clock::now() < until) {
      if (Stopped()) return result;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
}

void DownloadJob::TakeServerName(const platform::HttpResponse& answer) {
  const std::optional<std::string> header = answer.Header("Content-Disposition");
  if (!header) return;
  const std::optional<std::string> name = ContentDispositionFileName(*header);
  if (!name) return;
  file_.candidate.document = common::Utf8ToCp932(*name);
  file_.display_name = ReadableDocument(file_.candidate.document);
}

void DownloadJob::Http(const LiveDownloadOptions& options) {
  file_.display_name = ReadableDocument(file_.candidate.document);
  file_.percent = 0;
  file_.size = 0;
  file_.state = kStateNone;
  if (!settings_.simple_list) Main([&] { steps_.AddRow(file_); });
  // The download manager is handed a name that holds the size: only it needs a HEAD.
  if (options.hand_off) return HandOff(options);

  platform::HttpRequest get = Request();
  get.on_progress = [this](std::int64_t so_far, std::int64_t) { return Progress(so_far); };
  last_progress_ = {};
  bool judged = false;  // the headers of a success status came and the file was judged
  bool taken = false;   // its body goes into the claimed ".part"
  const platform::TargetChooser choose =
      [&](const platform::HttpResponse& headers) -> std::optional<platform::FileTarget> {
    judged = true;
    return Guarded([&]() -> std::optional<platform::FileTarget> {
      const std::optional<std::int64_t> limit = Judge(headers, options, true);
      if (!limit) return std::nullopt;
      taken = true;
      return Target(*limit);
    });
  };
  const platform::HttpResult result =
      UntilNotBusy([&] { return http_.GetToChosenFile(get, choose); });
  RethrowFromCallback();
  if (taken) return EndTransfer(result.error);
  if (judged) return;  // passed, or refused by the disk: its row is finished
  // No success status came: "Error", with its resume-list entry; the worker goes on.
  FailAndFinish();
}

void DownloadJob::HandOff(const LiveDownloadOptions& options) {
  const platform::HttpResult head = UntilNotBusy([&] { return http_.Head(Request()); });
  if (!head.ok()) return FailAndFinish();
  if (!Judge(head.response, options, false)) return;
  ExternalDownloadManager* manager = steps_.manager();
  const HandedFile handed{file_.candidate.url, file_.file_name,
                          [this](std::int64_t so_far, std::int64_t) { return Progress(so_far); }};
  if (manager && manager->AddUrl(http_, handed)) {
    file_.state = kStateDone;
  } else {
    Fail();  // a file the manager did not take waits in the resume list; the worker goes on
  }
  RethrowFromCallback();
  Main([&] { FinishRowAndTakeNext(); });
}

std::optional<std::int64_t> DownloadJob::Judge(const platform::HttpResponse& headers,
                                               const LiveDownloadOptions& options, bool claim) {
  file_.size = headers.content_length.value_or(-1);
  TakeServerName(headers);
  // Shown with the next main-thread step: the pass, or the naming and filing.
  size_to_show_ = !settings_.simple_list;

  const std::string type = common::UrlExt(file_.candidate.url);
  const bool size_unknown_taken = file_.size == -1 && options.unknown_size;
  if (size_unknown_taken) file_.size = kUnknownSizeTaken;
  if (!size_unknown_taken && !WantedType(settings_, type, file_.size, true)) {
    Pass(true);
    return std::nullopt;
  }
  if (AboveSizeLimit(settings_, file_.size)) {
    Pass(true);
    return std::nullopt;
  }
  if (!NameAndFile(true, claim)) return std::nullopt;
  // A claimed file was listed in the step that made its ".part".
  if (!claim && settings_.simple_list) Main([&] { ShowInSimpleList(); });
  // No more than the announced size is written (nor more than the largest size allowed when
  // none was announced): a longer body is an error.
  if (!size_unknown_taken) return file_.size;
  return settings_.max_size_bytes > 0 ? settings_.max_size_bytes : -1;
}

void DownloadJob::EndTransfer(const platform::TransferError& error) {
  FolderFault fault = FolderFault::kNone;
  bool failed = false;
  bool completed = false;
  if (error) {
    failed = true;
    if (error.kind == platform::TransferErrorKind::kDiskFull) fault = FolderFault::kNoSpace;
  } else if (file_.percent == 100 && (fault = FinishPart(part_)) == FolderFault::kNone) {
    completed = true;
    file_.state = kStateDone;
  } else if (fault != FolderFault::kNone) {
    failed = true;  // whole, but it could not take its name
  } else {
    file_.state = kStateError;
  }
  if (failed) MarkFailed();
  part_ = {};
  // One main-thread step: the final count (whatever was last shown), the outcome, the row.
  Main([&] {
    steps_.ShowProgress(file_);
    if (failed) steps_.ShowMessage(file_.message);
    if (completed) {
      steps_.CountCompleted(file_);
      steps_.AddVolume(file_.size);
    }
    if (IsDiskTrouble(fault)) steps_.DiskTrouble(fault, file_.candidate.url);
    FinishRowAndTakeNext();
  });
}

}  // namespace zarn
