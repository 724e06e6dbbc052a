#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>

#include "crawler/crawl/crawl_driver.h"
#include "crawler/download/report_list.h"
#include "crawler/download/resume_commands.h"
#include "crawler/shell/headless_options.h"
#include "crawler/shell/main_window_model.h"

namespace zarn {

// One run of `zarn --headless`: the overrides applied, the run started as its command would
// start it, a progress line on standard error while it runs and a summary at its end, then
// the event loop quit with the exit code. UI thread only; nothing given is owned.
class HeadlessRun : public QObject {
 public:
  HeadlessRun(MainWindowModel& model, CrawlDriver& crawl, const ResumeList& resume,
              HeadlessOptions options);

  // Starts the run; false (with the refusal already told) when it did not start. `exit_code`
  // then holds the code to end with.
  bool Start();
  // SIGINT / SIGTERM: the run stopped as the stop button does.
  void Stop();
  int exit_code() const { return exit_code_; }
  // The resume commands a --resume run uses.
  void SetResumeCommands(ResumeCommands* resume) { resume_commands_ = resume; }
  // Called once the run is over, before the event loop quits: the story told to its end.
  void SetStoryEnd(std::function<void()> story_end) { story_end_ = std::move(story_end); }

 private:
  void Tick();
  void PrintProgress(bool final_line);
  void Finish();
  // A --resume run: the resume command, over when the window leaves its resuming state.
  bool StartResume();
  bool Over() const;

  MainWindowModel& model_;
  CrawlDriver& crawl_;
  const ResumeList& resume_;
  HeadlessOptions options_;
  QTimer timer_;
  std::chrono::steady_clock::time_point started_;
  std::chrono::steady_clock::time_point last_line_;
  std::chrono::steady_clock::time_point ended_at_{};
  std::size_t errors_before_ = 0;
  bool terminal_ = false;
  bool finished_ = false;
  int exit_code_ = 0;
  std::function<void()> story_end_;
  ResumeCommands* resume_commands_ = nullptr;
};

}  // namespace zarn
