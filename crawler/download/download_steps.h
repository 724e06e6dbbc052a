#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "common/date_time.h"
#include "crawler/crawl/crawl_state.h"
#include "crawler/download/download_file.h"
#include "crawler/download/download_journal.h"
#include "crawler/download/download_seams.h"
#include "crawler/download/part_file.h"
#include "crawler/download/report_list.h"
#include "crawler/shell/main_window_model.h"

namespace zarn {

// What the download engine works on, on the main thread. None is owned; all outlive the steps.
// A null part is missing: no milestones are told, and "aria2" counts as unchecked.
struct DownloadServices {
  CrawlState& state;
  MainWindowModel& window;
  DownloadList& list;
  ResumeList& resume;
  VolumeMilestones* milestones = nullptr;
  ExternalDownloadManager* manager = nullptr;
  std::function<common::DateTime()> now = common::Now;
};

// The check boxes and texts a download worker reads while it works, copied on the main
// thread with each candidate, so that the worker never reads the window's settings itself.
struct LiveDownloadOptions {
  bool unknown_size = false;  // "Size不明でも取得"
  bool passive_ftp = false;   // "PASV"
  bool hand_off = false;      // "aria2"
  std::string ftp_user;       // Edit4
  std::string ftp_password;   // Edit13
};

// What "take next candidate" found.
struct NextCandidate {
  std::optional<std::string> entry;
  bool pages_waiting = false;  // CrawlList is not empty
  LiveDownloadOptions options;
};

// The main-thread steps of the download workers: one short step each, called through
// UiThread::Call while the worker waits. Main thread only.
class DownloadSteps {
 public:
  explicit DownloadSteps(DownloadServices services);

  NextCandidate TakeNextCandidate();
  void AddRow(DownloadFile& file);
  void ShowSize(const DownloadFile& file);
  void ShowProgress(const DownloadFile& file);
  // `simple_list`: "ダウンリスト簡略化" of the worker.
  void FinishRow(DownloadFile& file, bool simple_list);
  void MarkInterrupted(const DownloadFile& file);
  void CountCompleted(const DownloadFile& file) { CountCompleted(file.message); }
  // Label8 and FilesThisRun + 1; status panel 5 := `message`, panel 3 := FilesThisRun.
  void CountCompleted(const std::string& message);
  // `milestones`: the story hears of the new volume (resumed files are added without).
  void AddVolume(std::int64_t size, bool milestones = true);
  void LogAcceptedUrl(const std::string& url);
  // Makes the type folder below the download folder, following no link on the way (a failure
  // shows when the file cannot be created).
  void MakeTypeFolder(const std::string& download_folder, const std::string& folder);
  // A file the download folder could not take (`fault`: no space, or not writable): counted in
  // DiskFullFiles and said in status panel 5.
  void DiskTrouble(FolderFault fault, const std::string& url);
  // Whether the file is already in the type folder of another keyword.
  bool InOtherFolders(const std::string& download_folder, const std::string& extension,
                      const std::string& file_name);
  void ShowMessage(const std::string& message);
  // The external download manager, null when there is none. Its hand-over is called on the
  // worker's thread, not as a step.
  ExternalDownloadManager* manager() const { return services_.manager; }
  // Records a download about to begin in the journal (durably) before its first byte is
  // written; false when it could not be recorded. Any thread (the worker's).
  bool RecordBegun(const DownloadFile& file);

 private:
  std::string TimeText() const;
  std::optional<std::size_t> RowOf(const DownloadFile& file) const;

  DownloadServices services_;
  DownloadJournal journal_;
};

}  // namespace zarn
