#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "common/date_time.h"
#include "common/liveness.h"
#include "crawler/crawl/crawl_driver.h"
#include "crawler/crawl/narration.h"
#include "crawler/crawl/random_source.h"
#include "crawler/download/cemetery_keeper.h"
#include "crawler/download/report_list.h"
#include "crawler/download/resume_worker.h"
#include "crawler/shell/main_window_model.h"
#include "crawler/shell/shell_seams.h"
#include "platform/dialogs.h"
#include "platform/shell.h"
#include "platform/ui_thread.h"

namespace zarn {

// What the resume commands work on. None is owned; all outlive the commands.
struct ResumeServices {
  CrawlDriver& crawl;  // StopFlag, FilesThisRun, VolumeKB; EndRun
  MainWindowModel& window;
  ResumeList& list;
  DownloadList& downloads;
  Narration& narration;
  RandomSource& random;
  platform::Dialogs& dialogs;
  platform::Shell& shell;
  platform::UiThread& ui;
  platform::Clock& clock;  // the keeper's timer
  std::function<common::DateTime()> now = common::Now;
  // Without workers nothing is fetched (a started row ends at once).
  ResumeWorkers* workers = nullptr;
};

// The "再起" tab's commands: the resume list loaded from and saved to Cemetery.csv, the resume
// of the whole list by up to the thread count of resume workers at a time (RunningResumes,
// ResumeNext, OnResumeWorkerEnded), the pop-up menu's row commands and the erase command. The
// window's resume seam. Every call on the main thread; worker ends arrive there through the
// workers' end events.
class ResumeCommands : public ResumeListSeam {
 public:
  explicit ResumeCommands(ResumeServices services);
  ResumeCommands(const ResumeCommands&) = delete;
  ResumeCommands& operator=(const ResumeCommands&) = delete;

  // Other workers from now on (a test's own).
  void SetWorkers(ResumeWorkers* workers) { workers_ = workers; }

  // ResumeListSeam. From the load on, Cemetery.csv is kept current (CemeteryKeeper) until the
  // save at shutdown.
  void LoadResumeList() override;
  void SaveResumeList() override;
  void ResumeAll() override;  // Button6
  void Erase() override;      // Button7

  // PopupMenu2 on the selected row (nullopt: none selected). The moves return the row to
  // select afterwards.
  std::optional<std::size_t> MoveUp(std::optional<std::size_t> row);    // N5
  std::optional<std::size_t> MoveDown(std::optional<std::size_t> row);  // N6
  void DownloadRow(std::optional<std::size_t> row);                     // N11
  void OpenInBrowser(std::optional<std::size_t> row);                   // N8
  void DeleteRow(std::optional<std::size_t> row);                       // N10

  // A worker started by the resume command ended.
  void OnResumeWorkerEnded();

  int RunningResumes() const { return running_resumes_; }
  std::size_t ResumeNext() const { return resume_next_; }
  // Writes Cemetery.csv now; false when it could not be written. With both lists empty the
  // file is left as it was, unless rows this program wrote into it are all gone since (a
  // download cut off at the last write has finished): it is then emptied.
  bool SaveNow();
  std::filesystem::path FilePath() const;
  // The journal of downloads begun (download_journal.h), read into the list at start-up.
  std::filesystem::path JournalPath() const;

 private:
  CrawlState& state() { return services_.crawl.state(); }
  ResumeTask TaskFor(std::size_t row, bool any_state);
  void StartWorker(std::size_t row, bool counted);
  void EndResumeCommands();
  bool Selected(std::optional<std::size_t> row) const {
    return row && *row < services_.list.size();
  }

  ResumeServices services_;
  CemeteryKeeper keeper_;
  ResumeWorkers* workers_;
  int running_resumes_ = 0;
  std::size_t resume_next_ = 0;
  bool rows_written_ = false;  // the last write of Cemetery.csv held rows
  // Worker end events arrive later; commands destroyed meanwhile must not be reached.
  common::Liveness liveness_;
};

}  // namespace zarn
