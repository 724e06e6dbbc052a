/*
 * Carries out the steps of a download that touch the window, the lists and the counters of the
 * run. A candidate is taken together with the options for it, AddRow gives its file a row id, and
 * the later steps find the row again through that id until FinishRow writes the final state.
 * Failed files are copied to the resume list on the way. Lists, settings and crawl state are used
 * without a lock, so these steps must run on one thread, the UI thread.
 */
#include "crawler/download/download_steps.h"

#include <fstream>
#include <system_error>

#include "common/cp932_text.h"
#include "common/file_io.h"
#include "common/sj.h"
#include "crawler/download/cemetery_file.h"
#include "crawler/download/download_naming.h"
#include "crawler/download/volume_text.h"
#include "platform/failure_log.h"

namespace zarn {
namespace {

// Status panels of the window.
inline constexpr int kPanelReceived = 2;
inline constexpr int kPanelFiles = 3;
inline constexpr int kPanelVolume = 4;
inline constexpr int kPanelMessage = 5;

}  // namespace

// The journal's path is read from services_, not from the parameter just moved away, so services_
// has to be initialized before journal_.
DownloadSteps::DownloadSteps(DownloadServices services)
    : services_(std::move(services)),
      journal_(services_.window.folders().home / kJournalFileName) {}

NextCandidate DownloadSteps::TakeNextCandidate() {
  NextCandidate next;
  CrawlState& state = services_.state;
  next.pages_waiting = !state.CrawlList.empty();
  // With no candidate left the entry keeps its default, while pages_waiting still tells whether
  // the crawl list holds pages that may bring more.
  if (!state.CandidateList.empty()) {
    next.entry = state.CandidateList.pop_front();
  }
  // The options are copied anew for each candidate, so a changed setting takes effect with the
  // next file and never in the middle of one.
  const ZarnSettings& settings = services_.window.settings();
  next.options.unknown_size = settings.unknown_size;
  next.options.passive_ftp = settings.passive_ftp;
  next.options.hand_off = services_.manager && services_.manager->Checked();
  next.options.ftp_user = settings.ftp_id;
  next.options.ftp_password = settings.ftp_password;
  return next;
}

std::string DownloadSteps::TimeText() const { return common::FormatLongTime(services_.now()); }

std::optional<std::size_t> DownloadSteps::RowOf(const DownloadFile& file) const {
  // Id 0 means that no row was added. The position is looked up on every call because rows can be
  // removed meanwhile, which shifts the others.
  if (file.row_id == 0) return std::nullopt;
  return services_.list.FindFromLast(std::to_string(file.row_id));
}

void DownloadSteps::AddRow(DownloadFile& file) {
  file.row_id = services_.list.NextRowId();
  ReportRow row;
  row.caption = std::to_string(file.row_id);
  row.cells = {file.display_name,  "0000",     "0000",    "0", common::Sj(kStateRunning),
               file.candidate.url, TimeText(), kStateNone};
  services_.list.Append(std::move(row), services_.window.settings().auto_scroll);
  file.state = kStateRunning;
}

void DownloadSteps::ShowSize(const DownloadFile& file) {
  if (auto row = RowOf(file))
    services_.list.SetCell(*row, kDlSize, common::FormatThousands(file.size));
}

void DownloadSteps::ShowProgress(const DownloadFile& file) {
  if (auto row = RowOf(file)) {
    services_.list.SetCell(*row, kDlPercent, std::to_string(file.percent));
    services_.list.SetCell(*row, kDlReceived, common::FormatThousands(file.received));
    services_.list.SetCell(*row, kDlPath, file.target_path);
  }
  // Set even when the file has no row, and in plain digits, unlike the received cell.
  services_.window.SetStatusPanel(kPanelReceived, std::to_string(file.received));
}

void DownloadSteps::FinishRow(DownloadFile& file, bool simple_list) {
  // Leaves before anything is recorded: in the simple list a passed file, or one without a state,
  // gets neither a final state nor a resume entry.
  if (simple_list && (file.Is(kStatePass) || file.Is(kStateNone))) return;
  const auto row = RowOf(file);
  // Only a failed file whose URL gave both a document and an extension goes to the resume list. It
  // does so even when its download row is gone, since the entry is built from the file itself.
  if (file.Is(kStateError) && !file.candidate.extension.empty() &&
      !file.candidate.document.empty()) {
    ReportRow entry;
    entry.caption = std::to_string(services_.resume.size());
    entry.cells = {file.display_name,
                   common::FormatThousands(file.size),
                   common::FormatThousands(file.received),
                   std::to_string(file.percent),
                   common::Sj(kStateWaiting),
                   file.candidate.url,
                   TimeText(),
                   file.target_path};
    services_.resume.Append(std::move(entry));
  }
  // Must come after the resume test above: a file that never got a state is shown as "Error" but
  // brings no resume entry.
  if (file.Is(kStateNone)) file.state = kStateError;
  if (row) {
    services_.list.SetCell(*row, kDlState, common::Sj(file.state));
    services_.list.SetCell(*row, kDlPercent, std::to_string(file.percent));
  }
}

// Changes only the cell of a file still running; the file's own state stays as it is, and nothing
// is added to the resume list.
void DownloadSteps::MarkInterrupted(const DownloadFile& file) {
  if (!file.Is(kStateRunning)) return;
  if (auto row = RowOf(file)) services_.list.SetCell(*row, kDlState, common::Sj(kStateError));
}

void DownloadSteps::CountCompleted(const std::string& message) {
  ZarnSettings& settings = services_.window.settings();
  // The total is kept in the settings as text, so it is read as a number, raised by one and
  // written back.
  settings.total_downloads = std::to_string(TotalDownloadsValue(settings.total_downloads) + 1LL);
  services_.window.Changed(ShellChange::kLabels);
  ++services_.state.FilesThisRun;
  services_.window.SetStatusPanel(kPanelMessage, message);
  services_.window.SetStatusPanel(kPanelFiles, std::to_string(services_.state.FilesThisRun));
}

void DownloadSteps::AddVolume(std::int64_t size, bool milestones) {
  // Whole kilobytes per file, the rest dropped: 1,500,000 bytes add 1464, and a file under 1024
  // bytes adds nothing.
  services_.state.VolumeKB += size / 1024;
  if (milestones && services_.milestones)
    services_.milestones->VolumeAdded(services_.state.VolumeKB);
  services_.window.SetStatusPanel(kPanelVolume, VolumeText(services_.state.VolumeKB));
}

void DownloadSteps::LogAcceptedUrl(const std::string& url) {
  const auto folder = services_.window.folders().home / "Searchdata";
  std::error_code error;
  // The log is kept only while the folder exists; it is not created here, and a failed query
  // counts as no folder.
  if (!std::filesystem::is_directory(folder, error)) return;
  // Appended, not rewritten: a log of one line per file, each line whole once written.
  const auto file = folder / common::PathFromCp932(services_.state.FolderKeyword + ".csv");
  std::ofstream out(file, std::ios::binary | std::ios::app);
  out << url << "\r\n";
  // Closing flushes the buffer, so the test below also sees a write that fails only at this point.
  out.close();
  // The download goes on; only the program's log is told.
  if (!out) {
    platform::WriteFailure(services_.window.failure_log(), "accepted addresses",
                           "cannot append to " + file.string());
  }
}

void DownloadSteps::MakeTypeFolder(const std::string& download_folder, const std::string& folder) {
  (void)MakeFoldersBelow(common::PathFromCp932(download_folder), common::PathFromCp932(folder));
}

void DownloadSteps::DiskTrouble(FolderFault fault, const std::string& url) {
  ++services_.state.DiskFullFiles;
  // Every fault other than kNoSpace is told as a folder that cannot be written.
  const char* why = fault == FolderFault::kNoSpace ? "ディスクの空きがありません: "
                                                   : "保存フォルダに書き込めません: ";
  services_.window.SetStatusPanel(kPanelMessage, common::Sj(why) + url);
}

// Waits until the line is on disk, and needs the size and target path already set.
bool DownloadSteps::RecordBegun(const DownloadFile& file) {
  return journal_.Append(
      CemeteryLine({file.display_name, std::to_string(file.size),
                    WithoutSeparators(file.candidate.url), TimeText(), file.target_path, "0"}));
}

bool DownloadSteps::InOtherFolders(const std::string& download_folder, const std::string& extension,
                                   const std::string& file_name) {
  std::error_code error;
  const CaseFoldedList& subfolders = services_.state.DownloadSubfolders;
  for (std::size_t i = 0; i < subfolders.size(); ++i) {
    const std::string name(subfolders[i]);
    // For example "/dl", the subfolder "cats", the extension "JPG" and "a_5.jpg" give
    // "/dl/cats/jpg/a_5.jpg".
    const std::string path =
        TargetPathText(TypeFolderText(download_folder, name, extension), file_name);
    // A path that cannot be queried counts as not there, and the search goes on.
    if (std::filesystem::exists(common::PathFromCp932(path), error)) return true;
  }
  return false;
}

void DownloadSteps::ShowMessage(const std::string& message) {
  services_.window.SetStatusPanel(kPanelMessage, message);
}

}  // namespace zarn
