#pragma once

#include <atomic>
#include <functional>
#include <memory>

#include "crawler/download/resume_steps.h"
#include "crawler/download/resume_task.h"
#include "platform/background_task.h"
#include "platform/ftp_client.h"
#include "platform/http_client.h"
#include "platform/ui_thread.h"

namespace zarn {

// The resume worker (RDownload): continues one row's download from the bytes on disk, over
// HTTP by a range request (from the start when at most 1,000 bytes are there) or over FTP by
// the server's restart offset, and reports through the main-thread steps. "完了" only when the
// file ends at exactly the row's size. It writes only the row's file, and only when that is a
// regular file inside the download folder. One runner serves every worker: Run keeps each
// worker's state on its own stack. The steps, UI thread and factories are not owned and must
// outlive every worker that Call can still reach (Call returns false once shutdown began).
class ResumeWorker {
 public:
  ResumeWorker(platform::UiThread& ui, ResumeSteps& steps,
               std::shared_ptr<std::atomic<bool>> stop_flag, platform::HttpClientFactory& http,
               platform::FtpClientFactory& ftp)
      : ui_(ui), steps_(steps), stop_flag_(std::move(stop_flag)), http_(http), ftp_(ftp) {}

  void Run(const ResumeTask& given, const platform::StopToken& stop);

 private:
  platform::UiThread& ui_;
  ResumeSteps& steps_;
  std::shared_ptr<std::atomic<bool>> stop_flag_;
  platform::HttpClientFactory& http_;
  platform::FtpClientFactory& ftp_;
};

// Starts resume workers. `ended` (empty for none) runs on the main thread once the worker has
// ended. Main thread only.
class ResumeWorkers {
 public:
  virtual ~ResumeWorkers() = default;
  virtual void Start(const ResumeTask& task, std::function<void()> ended) = 0;
};

// Resume workers on real threads: tasks of the window's worker registry (stopped with the
// others at shutdown) at the idle priority.
class ThreadedResumeWorkers : public ResumeWorkers {
 public:
  ThreadedResumeWorkers(platform::BackgroundTasks& tasks, platform::UiThread& ui,
                        std::shared_ptr<ResumeWorker> runner)
      : tasks_(tasks), ui_(ui), runner_(std::move(runner)) {}
  void Start(const ResumeTask& task, std::function<void()> ended) override;

 private:
  platform::BackgroundTasks& tasks_;
  platform::UiThread& ui_;
  std::shared_ptr<ResumeWorker> runner_;
};

}  // namespace zarn
