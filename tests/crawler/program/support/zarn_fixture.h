#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "common/codeset.h"
#include "crawler/crawl/support/scripted_random.h"
#include "crawler/program/zarn_model.h"
#include "crawler/shell/support/fake_platform.h"
#include "platform/core/curl_ftp_client.h"
#include "platform/core/curl_http_client.h"
#include "support/temp_dir.h"

namespace zarn {

// zarn's whole model in a temporary home, as the programs build it: the window's platform
// faked (the test thread is its UI thread; the embedded browser is the fake view), the
// workers' HTTP and FTP clients real (for loopback servers), the chances scripted.
class ZarnFixture : public ::testing::Test {
 protected:
  ZarnFixture() { Build(); }
  ~ZarnFixture() override { Release(); }

  // The model built anew, with the hand-off to aria2 over `aria2` (none when nullopt) and the
  // other optional parts left out; the settings of the model before are kept.
  void Build(std::optional<Aria2Platform> aria2 = std::nullopt) {
    std::optional<ZarnSettings> kept;
    if (zarn_) kept = settings();
    zarn_.reset();
    zarn_ = std::make_unique<ZarnModel>(ZarnServices{.home = home_.path(),
                                                     .ui = fakes_.ui,
                                                     .clock = fakes_.clock,
                                                     .system = fakes_.system,
                                                     .dialogs = fakes_.dialogs,
                                                     .shell = fakes_.shell,
                                                     .browser = fakes_.view,
                                                     .random = random_,
                                                     .http = http_,
                                                     .ftp = ftp_,
                                                     .browser_proxy = &fakes_.browser_proxy,
                                                     .aria2 = aria2});
    if (kept) {
      settings() = *kept;
      return;
    }
    std::filesystem::create_directories(home_ / "Down");
    settings().download_folder = common::PathToCp932(home_ / "Down") + "/";
    settings().user_name = "Hero";
  }
  // The UI thread's shutdown begun and the model gone (its workers stopped, bounded); for a
  // test whose own members the model uses, in its destructor.
  void Release() {
    fakes_.ui.BeginShutdown();
    zarn_.reset();
  }

  ZarnModel& zarn() { return *zarn_; }
  MainWindowModel& window() { return zarn_->window(); }
  ZarnSettings& settings() { return zarn_->window().settings(); }
  CrawlState& state() { return zarn_->state(); }
  std::filesystem::path Home(const std::string& name) const { return home_ / name; }

  // The embedded browser finishes loading the page it was sent to, with `snapshot` as its
  // document.
  void CompleteResultsPage(platform::DocumentSnapshot snapshot, const std::string& title = "") {
    ASSERT_FALSE(fakes_.view.navigations.empty());
    snapshot.url = fakes_.view.navigations.back();
    fakes_.view.LoadPage(fakes_.view.navigations.back(), title);
    fakes_.view.AnswerSnapshots(snapshot);
  }
  // Runs the UI thread's queue until the window is at rest again and every worker has ended;
  // false after 30 s.
  bool RunUntilIdle() {
    using namespace std::chrono_literals;
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    while (std::chrono::steady_clock::now() < deadline) {
      fakes_.ui.WaitForPending(10ms);
      fakes_.ui.RunPending();
      if (window().commands().Mode() == WindowMode::kIdle && state().RunningChains == 0 &&
          !fakes_.ui.HasPending() && window().workers().Size() == 0) {
        return true;
      }
      window().workers().RemoveEnded();
    }
    return false;
  }

  testing_support::TempDir home_;
  FakePlatform fakes_;
  platform::ManualUiThread& ui_ = fakes_.ui;
  platform::FakeWebView& view_ = fakes_.view;
  ScriptedRandom random_;
  std::shared_ptr<platform::CurlHttpClientFactory> http_ =
      std::make_shared<platform::CurlHttpClientFactory>();
  platform::CurlFtpClientFactory ftp_;

 private:
  std::unique_ptr<ZarnModel> zarn_;
};

}  // namespace zarn
