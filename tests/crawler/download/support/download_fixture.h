#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "common/codeset.h"
#include "common/file_io.h"
#include "crawler/crawl/support/crawl_fixture.h"
#include "crawler/download/download_steps.h"
#include "crawler/download/download_worker.h"
#include "crawler/download/report_list.h"
#include "platform/background_task.h"
#include "platform/fake/fake_http_client.h"

namespace zarn {

// Records the volumes told to the story.
class RecordingMilestones : public VolumeMilestones {
 public:
  void VolumeAdded(std::int64_t volume_kb) override { told.push_back(volume_kb); }
  std::vector<std::int64_t> told;
};

// An external download manager whose box the test checks; records what it was handed.
class RecordingManager : public ExternalDownloadManager {
 public:
  bool Checked() const override { return checked; }
  void NewFolder(const std::string& keyword) override { folders.push_back(keyword); }
  bool AddUrl(platform::HttpClient&, const HandedFile& file) override {
    handed.push_back(file.url);
    names.push_back(file.file_name);
    return takes;
  }
  bool checked = false;
  bool takes = true;
  std::vector<std::string> handed;
  std::vector<std::string> names;
  std::vector<std::string> folders;
};

// A crawl fixture with the download engine attached: its lists, its main-thread steps and a
// download worker over the given HTTP and FTP factories (the scripted fake HTTP client unless
// a test gives others). Worker settings collect "jpg" (type 1) from 1,000 bytes and "exe"
// (type 2) from 1 byte into the keyword folder "kw" of the download folder Down/.
class DownloadFixture : public CrawlFixture {
 protected:
  DownloadFixture() {
    state().FolderKeyword = "kw";
    state().DownloadFolder = window_->settings().download_folder;
    std::filesystem::create_directories(Home("Down") / "kw");
    std::filesystem::create_directories(Home("Searchdata"));
    settings_.folder_keyword = "kw";
    settings_.download_folder = state().DownloadFolder;
    settings_.extensions[0] = "jpg,jpeg";
    settings_.min_sizes[0] = 1000;
    settings_.collect[0] = true;
    settings_.extensions[1] = "exe";
    settings_.min_sizes[1] = 1;
    settings_.collect[1] = true;
    settings_.tempo = 0;
    settings_.simple_list = false;
    settings_.download_timeout_ms = 5000;
    settings_.user_agent = "TestAgent/1.0";
  }

  // Runs one download worker to its end on a thread of its own while this thread serves its
  // main-thread steps (bounded).
  void RunWorker(platform::HttpClientFactory* http = nullptr,
                 platform::FtpClientFactory* ftp = nullptr) {
    DownloadWorker worker(ui_, steps_, state(), http ? *http : fake_http_, ftp ? *ftp : no_ftp_);
    platform::BackgroundTask task(
        "download", [&](const platform::StopToken& stop) { worker.Run(settings_, stop); });
    ServeUntil([&] { return task.Ended(); });
    ui_.RunPending();
    ASSERT_TRUE(task.StopAndWait(std::chrono::steady_clock::now() + std::chrono::seconds(5)));
  }

  // Serves the main-thread steps until `done` holds (bounded); true when it did.
  template <typename Done>
  bool ServeUntil(Done done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      if (ui_.WaitForPending(std::chrono::milliseconds(20))) ui_.RunPending();
    }
    return done();
  }

  void AddCandidate(const std::string& entry) { state().CandidateList.push_back(entry); }

  // A body of `size` bytes.
  static std::string Bytes(std::size_t size) { return std::string(size, 'z'); }

  // The state cell of the download row for `name` (UTF-8), or "" when there is none.
  std::string RowState(const std::string& name) const {
    for (const ReportRow& row : list_.rows()) {
      if (row.cells[kDlName] == name) return common::Cp932ToUtf8(row.cells[kDlState]);
    }
    return "";
  }
  std::filesystem::path Target(const std::string& ext, const std::string& name) const {
    return home_.path() / "Down" / "kw" / ext / name;
  }

  // No FTP server: every connection fails.
  class NoFtp : public platform::FtpClientFactory {
    struct Refusing : platform::FtpClient {
      platform::TransferError Connect(const platform::FtpLogin&) override {
        return {platform::TransferErrorKind::kConnect, "no server"};
      }
      platform::TransferError ChangeDir(std::string_view) override { return {}; }
      platform::FtpSize Size(std::string_view) override { return {}; }
      platform::FtpTransfer Get(std::string_view, const platform::FileTarget&,
                                const platform::ProgressCallback&,
                                const std::atomic<bool>*) override {
        return {};
      }
      platform::FtpResume SupportsResume() override { return {}; }
      void Disconnect() override {}
    };

   public:
    std::unique_ptr<platform::FtpClient> Create() override { return std::make_unique<Refusing>(); }
  };

  std::shared_ptr<platform::FakeHttpScript> script_ = std::make_shared<platform::FakeHttpScript>();
  platform::FakeHttpClientFactory fake_http_{script_};
  NoFtp no_ftp_;
  DownloadList list_;
  ResumeList resume_;
  RecordingMilestones milestones_;
  RecordingManager manager_;
  DownloadSteps steps_{
      DownloadServices{state(), *window_, list_, resume_, &milestones_, &manager_,
                       [] { return common::EncodeDateTime(2026, 12, 22, 10, 20, 30); }}};
  DownloadWorkerSettings settings_;
};

}  // namespace zarn
