#include "crawler/download/resume_commands.h"

#include <set>
#include <system_error>

#include "common/codeset.h"
#include "common/file_io.h"
#include "common/sj.h"
#include "crawler/crawl/user_name.h"
#include "crawler/crawl/worker_settings.h"
#include "crawler/download/cemetery_file.h"
#include "crawler/download/download_file.h"
#include "crawler/download/download_journal.h"
#include "crawler/download/download_naming.h"
#include "crawler/download/part_file.h"
#include "platform/failure_log.h"
#include "platform/open_outside.h"

namespace zarn {
namespace {

constexpr int kLongStoryPane = 80;

bool StateIs(const ReportRow& row, const char* word) {
  return row.cells[kRsState] == common::Sj(word);
}

}  // namespace

ResumeCommands::ResumeCommands(ResumeServices services)
    : services_(std::move(services)),
      keeper_(services_.clock, services_.list, services_.downloads, [this] { return SaveNow(); }),
      workers_(services_.workers) {}

std::filesystem::path ResumeCommands::FilePath() const {
  return services_.window.folders().home / kCemeteryFileName;
}

void ResumeCommands::LoadResumeList() {
  keeper_.SetKeeping(true);
  const std::string folder = services_.window.settings().download_folder;
  const PathCheck inside = [&](const std::string& path) {
    return ResolvesInsideFolder(path, folder);
  };
  const PartCheck part = [](const std::string& path) {
    return path.empty() ? -1 : PartBytes(common::PathFromCp932(path));
  };
  std::set<std::string> paths;
  if (const auto text = common::ReadWholeFile(FilePath())) {
    for (ReportRow& row : ReadCemetery(*text, services_.list.size(), inside, part)) {
      paths.insert(row.cells[kRsPath]);
      services_.list.Append(std::move(row));
    }
  }
  // Downloads begun before a crash, a kill or a power cut that no list holds yet.
  const auto journal = JournalPath();
  const auto begun = common::ReadWholeFile(journal);
  if (!begun) return;
  for (ReportRow& row : ReadCemetery(*begun, 0, inside, part, true)) {
    if (!paths.insert(row.cells[kRsPath]).second) continue;
    row.caption = std::to_string(services_.list.size());
    services_.list.Append(std::move(row));
  }
  // Once Cemetery.csv holds them, the journal starts again empty.
  if (SaveNow() && !EmptyJournal(journal)) {
    platform::WriteFailure(services_.window.failure_log(), "resume list",
                           "cannot empty " + journal.string());
  }
}

std::filesystem::path ResumeCommands::JournalPath() const {
  return services_.window.folders().home / kJournalFileName;
}

bool ResumeCommands::SaveNow() {
  // Rows written while the run went on would otherwise come back at the next start as
  // downloads to resume, although they have finished.
  if (services_.list.empty() && services_.downloads.empty() && !rows_written_) return true;
  const std::string text =
      CemeteryText(services_.list, services_.downloads, common::FormatLongTime(services_.now()));
  if (!common::WriteFileAtomic(FilePath(), text)) return false;
  rows_written_ = !text.empty();
  return true;
}

void ResumeCommands::SaveResumeList() {
  keeper_.SetKeeping(false);
  SaveNow();
}

ResumeTask ResumeCommands::TaskFor(std::size_t index, bool any_state) {
  const ReportRow& row = services_.list.row(index);
  const ZarnSettings& settings = services_.window.settings();
  ResumeTask task;
  task.path = row.cells[kRsPath];
  task.size = CellInteger(row.cells[kRsSize]).value_or(0);
  task.on_disk = CellInteger(row.cells[kRsOnDisk]).value_or(0);
  task.row_id = row.caption;
  task.timeout_ms = settings.download_timeout;
  task.user_agent = settings.agent;
  task.proxy = PickProxy(settings, services_.random);
  task.download_folder = settings.download_folder;
  task.no_ftp = settings.no_ftp;
  task.passive_ftp = settings.passive_ftp;
  task.ftp_user = settings.ftp_id;
  task.ftp_password = settings.ftp_password;
  // A counted worker gets a URL only for a waiting or failed row; with an empty one it pauses
  // briefly and ends, so finished rows pass through without a fetch.
  if (any_state || StateIs(row, kStateWaiting) || StateIs(row, kStateError)) {
    task.url = row.cells[kRsUrl];
  }
  return task;
}

void ResumeCommands::StartWorker(std::size_t row, bool counted) {
  ResumeTask task = TaskFor(row, !counted);
  std::function<void()> ended;
  if (counted) {
    ended = [this, alive = liveness_.Watch()] {
      if (alive.Alive()) OnResumeWorkerEnded();
    };
  }
  if (workers_) {
    workers_->Start(task, std::move(ended));
  } else if (ended) {
    services_.ui.Post(std::move(ended));
  }
}

void ResumeCommands::ResumeAll() {
  state().StopFlag->store(false);
  running_resumes_ = 0;
  resume_next_ = 0;
  AskUserName(services_.window.settings().user_name, services_.dialogs);
  if (services_.list.empty()) {
    services_.crawl.EndRun();
    return;
  }
  services_.window.commands().BeginResume();
  if (services_.narration.StoryLineCount() >= kLongStoryPane) {
    services_.narration.TellStory(services_.random.Below(2) == 0 ? 20 : 21);
  } else {
    for (int slot : {1, 2, 3, 4, 5, 11}) services_.narration.TellStory(slot);
  }
  const std::size_t threads =
      static_cast<std::size_t>(std::max(1, services_.window.settings().threads));
  while (resume_next_ < services_.list.size() &&
         static_cast<std::size_t>(running_resumes_) < threads) {
    StartWorker(resume_next_, true);
    ++running_resumes_;
    ++resume_next_;
  }
  services_.window.SetProgress(running_resumes_);
}

void ResumeCommands::EndResumeCommands() { services_.window.commands().EndResume(); }

void ResumeCommands::OnResumeWorkerEnded() {
  if (state().StopFlag->load()) {
    EndResumeCommands();
    services_.window.SetProgress(0);
    return;
  }
  --running_resumes_;
  services_.window.SetProgress(running_resumes_);
  if (resume_next_ < services_.list.size()) {
    StartWorker(resume_next_, true);
    ++running_resumes_;
    ++resume_next_;
  }
  if (running_resumes_ == 0) {
    EndResumeCommands();
    services_.crawl.EndRun();
  }
}

void ResumeCommands::DownloadRow(std::optional<std::size_t> row) {
  state().StopFlag->store(false);
  if (!Selected(row)) return;
  const ReportRow& r = services_.list.row(*row);
  if (StateIs(r, kStateRunning) || StateIs(r, kStateDone)) return;
  StartWorker(*row, false);
}

std::optional<std::size_t> ResumeCommands::MoveUp(std::optional<std::size_t> row) {
  state().StopFlag->store(false);
  if (!Selected(row)) return row;
  if (*row == 0) return row;
  services_.list.Move(*row, *row - 1);
  return *row - 1;
}

std::optional<std::size_t> ResumeCommands::MoveDown(std::optional<std::size_t> row) {
  if (!Selected(row)) return row;
  if (*row + 1 >= services_.list.size()) return row;
  services_.list.Move(*row, *row + 1);
  return *row + 1;
}

void ResumeCommands::OpenInBrowser(std::optional<std::size_t> row) {
  if (!Selected(row)) return;
  // Rows come from pages, hand-offs and Cemetery.csv: another program's scheme only when the
  // user says so.
  platform::OpenOutside(services_.shell, services_.dialogs,
                        common::Cp932ToUtf8(services_.list.row(*row).cells[kRsUrl]));
}

// Only the list entry goes; the partial file stays on disk, unlike in Erase.
void ResumeCommands::DeleteRow(std::optional<std::size_t> row) {
  if (!Selected(row)) return;
  if (StateIs(services_.list.row(*row), kStateRunning)) return;
  services_.list.Remove(*row);
}

void ResumeCommands::Erase() {
  for (const ReportRow& row : services_.list.rows()) {
    if (StateIs(row, kStateRunning)) return;
  }
  // The partial files go with their rows: each row's ".part", and a file under the row's name
  // only when it is still the partial file listed (its bytes as listed, short of the size). A
  // completed file, and anything outside the download folder, stays.
  const std::string folder = services_.window.settings().download_folder;
  for (const ReportRow& row : services_.list.rows()) {
    if (StateIs(row, kStateDone)) continue;
    const std::string& path = row.cells[kRsPath];
    if (path.empty() || !ResolvesInsideFolder(path, folder)) continue;
    std::error_code error;
    const auto file = common::PathFromCp932(path);
    auto part = file;
    part += kPartSuffix;
    if (std::filesystem::symlink_status(part, error).type() ==
        std::filesystem::file_type::regular) {
      std::filesystem::remove(part, error);
    }
    const auto listed = CellInteger(row.cells[kRsOnDisk]);
    const auto size = CellInteger(row.cells[kRsSize]);
    if (std::filesystem::symlink_status(file, error).type() ==
            std::filesystem::file_type::regular &&
        listed && size && *listed < *size &&
        static_cast<long long>(std::filesystem::file_size(file, error)) == *listed && !error) {
      std::filesystem::remove(file, error);
    }
  }
  services_.list.Clear();
  std::error_code ignored;
  std::filesystem::remove(FilePath(), ignored);
}

}  // namespace zarn
