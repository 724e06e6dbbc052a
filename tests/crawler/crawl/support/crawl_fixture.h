#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/file_io.h"
#include "crawler/crawl/crawl_driver.h"
#include "crawler/crawl/support/fake_chain_workers.h"
#include "crawler/crawl/support/recording_narration.h"
#include "crawler/crawl/support/scripted_random.h"
#include "crawler/shell/main_window_model.h"
#include "crawler/shell/support/fake_platform.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace zarn {

// Counts what the crawl asks of the parts beside it.
class RecordingNeighbours : public CrawlNeighbours {
 public:
  void EmptyDownloadList() override { ++download_list_emptied; }
  void RequestDownloadManagerFolder(const std::string& keyword) override {
    folder_requests.push_back(keyword);
  }
  int RunningResumeWorkers() const override { return resume_workers; }

  int download_list_emptied = 0;
  std::vector<std::string> folder_requests;
  int resume_workers = 0;
};

// A window model in a temporary home with every platform service faked, the crawl driver
// attached as its crawl seam, chain workers run by the test and a fixed clock of
// 2026/12/22 10:20:30.
class CrawlFixture : public ::testing::Test {
 protected:
  CrawlFixture() {
    std::filesystem::create_directories(home_ / "Down");
    window_ = std::make_unique<MainWindowModel>(home_.path(), fakes_.Services());
    window_->settings().download_folder = common::PathToCp932(home_ / "Down") + "/";
    window_->settings().user_name = "Hero";
    driver_ = std::make_unique<CrawlDriver>(
        CrawlDriverServices{*window_, ui_, dialogs_, narration_, random_,
                            [] { return common::EncodeDateTime(2026, 12, 22, 10, 20, 30); }},
        &neighbours_);
    workers_ = std::make_unique<FakeChainWorkers>(driver_->state());
    driver_->SetWorkers(workers_.get());
    // The other parts attached as do-nothing seams, so that their commands show their states.
    window_->SetSeams({driver_.get(), &other_parts_, &other_parts_, &other_parts_});
    window_->settings().threads = 2;
  }

  CrawlState& state() { return driver_->state(); }
  ZarnSettings& settings() { return window_->settings(); }
  std::filesystem::path Home(const std::string& name) const { return home_ / name; }
  // The window's failure log from now on also in zarn.log, and what it holds.
  void LogToFile() { fakes_.failure_log->OpenFile(Home("zarn.log")); }
  std::string Logged() const { return testing_support::ReadFile(Home("zarn.log")); }
  void WriteLines(const std::filesystem::path& path, const std::vector<std::string>& lines) {
    std::filesystem::create_directories(path.parent_path());
    std::string text;
    for (const auto& line : lines) text += line + "\r\n";
    ASSERT_TRUE(common::WriteFileAtomic(path, text));
  }
  // The embedded browser finishes loading the page it was sent to, with `snapshot` as its
  // document.
  void CompleteResultsPage(platform::DocumentSnapshot snapshot, const std::string& title = "") {
    ASSERT_FALSE(view_.navigations.empty());
    snapshot.url = view_.navigations.back();
    view_.LoadPage(view_.navigations.back(), title);
    view_.AnswerSnapshots(snapshot);
  }

  testing_support::TempDir home_;
  FakePlatform fakes_;
  platform::ManualUiThread& ui_ = fakes_.ui;
  platform::FakeClock& clock_ = fakes_.clock;
  platform::FakeSystem& system_ = fakes_.system;
  platform::ScriptedDialogs& dialogs_ = fakes_.dialogs;
  platform::RecordingShell& shell_ = fakes_.shell;
  platform::FakeWebView& view_ = fakes_.view;
  RecordingNarration narration_;
  ScriptedRandom random_;
  RecordingNeighbours neighbours_;
  DefaultSeams other_parts_;
  std::unique_ptr<MainWindowModel> window_;
  std::unique_ptr<CrawlDriver> driver_;
  std::unique_ptr<FakeChainWorkers> workers_;
};

// A snapshot whose anchors are `links` (href, text) in order.
inline platform::DocumentSnapshot PageWithLinks(
    const std::vector<std::pair<std::string, std::string>>& links,
    const std::vector<std::string>& images = {}) {
  platform::DocumentSnapshot snapshot;
  snapshot.has_document = true;
  snapshot.has_body = true;
  for (const auto& [href, text] : links) snapshot.anchors.push_back({href, text});
  snapshot.images = images;
  return snapshot;
}

}  // namespace zarn
