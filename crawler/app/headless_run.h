#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>

#include "crawler/crawl/crawl_driver.h"
#include "crawler/download/report_list.h"
#include "crawler/download/resume_commands.h"
#include "crawler/shell/headless_options.h"
#include "crawler/shell/headless_outcome.h"
#include "crawler/shell/main_window_model.h"
#include "crawler/shell/replayed_page.h"
#include "crawler/shell/transfer_tally.h"
#include "platform/core/fetched_page_view.h"

namespace zarn {

// What a headless run drives and reads. None is owned; all must outlive the run.
struct HeadlessRunParts {
  MainWindowModel& model;
  CrawlDriver& crawl;
  const ResumeList& resume;
  ResumeCommands& resume_commands;
  platform::FetchedPageView& pages;  // the model's page view
  const TransferTally& tally;        // every transfer of the run is made through it
  ReplayedPage& replay;              // the pages' and the crawl's clients are made through it
  // Called once the run is over, before the event loop quits: the story told to its end.
  std::function<void()> story_end = nullptr;
};

// One run of `zarn --headless`: the overrides applied for this run only, the run started as
// its command would start it (a collect after its page has been read, so that its title
// names the keyword folder), a progress line on standard error while it runs and a summary
// at its end, then the event loop quit with the exit code that says how it went. A signal, a
// full disk or a folder that cannot be written stops it as the stop button does, with a
// bounded wait for its workers. UI thread only.
class HeadlessRun : public QObject {
 public:
  HeadlessRun(HeadlessRunParts parts, HeadlessOptions options);
  ~HeadlessRun() override;
  HeadlessRun(const HeadlessRun&) = delete;
  HeadlessRun& operator=(const HeadlessRun&) = delete;

  // Starts the run; false when it ended before it began (what it said and the code to end
  // with are then done).
  bool Start();
  // SIGINT, SIGTERM or SIGHUP: the run stops and the program ends with 128 + `signal`.
  void Stop(int signal);
  int exit_code() const { return exit_code_; }
  // Puts back the settings the run started from, keeping what it produced (the total count
  // and the histories), so that its overrides are never saved. Call before the shutdown.
  void KeepOnlyResults();

 private:
  bool StartKeyword();
  bool StartCollect();
  bool StartList();
  bool StartResume();
  void PageLoaded(const platform::PageLoad& load);
  // The run could not begin: says why and ends with `outcome`'s code.
  bool EndBeforeStart(HeadlessOutcome outcome);
  bool RefusedAtStart();
  void BeginStop();
  bool Over() const;
  void Tick();
  void PrintProgress(bool final_line);
  void Finish();
  HeadlessOutcome Outcome() const;

  HeadlessRunParts parts_;
  HeadlessOptions options_;
  ZarnSettings stored_;
  int stored_engine_ = 0;
  bool stored_kept_ = false;
  QTimer timer_;
  std::chrono::steady_clock::time_point started_;
  std::chrono::steady_clock::time_point last_line_;
  std::chrono::steady_clock::time_point ended_at_{};
  std::chrono::steady_clock::time_point stop_began_{};
  long long received_at_last_line_ = 0;
  std::size_t errors_before_ = 0;
  bool terminal_ = false;
  bool waiting_for_collect_page_ = false;
  bool stopping_ = false;
  bool finished_ = false;
  int signal_ = 0;
  bool cannot_write_ = false;
  std::string write_failure_;
  int exit_code_ = 0;
};

}  // namespace zarn
