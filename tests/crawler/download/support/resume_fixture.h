#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "common/codeset.h"
#include "common/date_time.h"
#include "common/file_io.h"
#include "crawler/download/download_list_commands.h"
#include "crawler/download/resume_commands.h"
#include "crawler/download/resume_steps.h"
#include "crawler/download/resume_worker.h"
#include "crawler/download/support/download_fixture.h"
#include "platform/background_task.h"
#include "support/file_bytes.h"

namespace zarn {

// A download fixture with the resume list's commands attached as the window's resume seam and
// resume workers on real threads (on the window's worker registry) over the fixture's HTTP and FTP
// factories (the scripted fake HTTP client unless a test gives others). Rows are added with
// AddResumeRow; their files lie in Down/kw/jpg/.
class ResumeFixture : public DownloadFixture {
 protected:
  ResumeFixture() {
    std::filesystem::create_directories(Home("Down") / "kw" / "jpg");
    window_->SetSeams({driver_.get(), &commands_, &other_parts_, &other_parts_, &list_commands_});
    UseFactories(&fake_http_, &no_ftp_);
  }
  ~ResumeFixture() override {
    tasks().StopAll(std::chrono::steady_clock::now() + std::chrono::seconds(5));
  }

  void UseFactories(platform::HttpClientFactory* http, platform::FtpClientFactory* ftp) {
    runner_ = std::make_shared<ResumeWorker>(ui_, resume_steps_, state().StopFlag, *http, *ftp);
    workers_threaded_ = std::make_unique<ThreadedResumeWorkers>(tasks(), ui_, runner_);
    commands_.SetWorkers(workers_threaded_.get());
  }

  // The path text (CP932) of a file in the keyword's jpg folder.
  std::string FileIn(const std::string& name) const {
    return common::PathToCp932(Target("jpg", name));
  }
  // A resume row as the download worker adds one; `on_disk` bytes of `body` are written into
  // its file unless `write` is false.
  void AddResumeRow(const std::string& name, const std::string& url, const std::string& body,
                    std::int64_t on_disk, const char* state = "待機", bool write = true) {
    if (write) testing_support::WriteFile(Target("jpg", name), body.substr(0, on_disk));
    ReportRow row;
    row.caption = std::to_string(resume_.size());
    const auto size = static_cast<std::int64_t>(body.size());
    row.cells = {name,
                 common::FormatThousands(size),
                 common::FormatThousands(on_disk),
                 std::to_string(size > 0 ? on_disk * 100 / size : 0),
                 common::Utf8ToCp932(state),
                 url,
                 "10:20:30",
                 FileIn(name)};
    resume_.Append(std::move(row));
  }
  std::string ResumeState(std::size_t row) const {
    return common::Cp932ToUtf8(resume_.row(row).cells[kRsState]);
  }
  // Serves the main-thread steps until the resume command has ended and its workers with it.
  bool ServeUntilResumed() {
    return ServeUntil([&] {
      tasks().RemoveEnded();
      return window_->commands().Mode() != WindowMode::kResuming && tasks().Size() == 0;
    });
  }
  bool ServeUntilWorkersEnded() {
    return ServeUntil([&] {
      tasks().RemoveEnded();
      return tasks().Size() == 0;
    });
  }

  // The resume workers run on the window's registry, which the shutdown stops.
  platform::BackgroundTasks& tasks() { return window_->workers(); }
  ResumeSteps resume_steps_{resume_, *window_, steps_};
  ResumeCommands commands_{
      ResumeServices{*driver_, *window_, resume_, list_, narration_, random_, dialogs_, shell_, ui_,
                     clock_, [] { return common::EncodeDateTime(2026, 12, 22, 11, 22, 33); }}};
  DownloadListCommands list_commands_{list_, resume_, *window_, shell_, dialogs_};
  std::shared_ptr<ResumeWorker> runner_;
  std::unique_ptr<ThreadedResumeWorkers> workers_threaded_;
};

}  // namespace zarn
