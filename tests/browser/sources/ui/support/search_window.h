#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QWebEngineProfile>
#include <memory>
#include <string>
#include <vector>

#include "browser/lists/top_row.h"
#include "browser/pages/ui/qt_page_frame.h"
#include "browser/shell/support/model_fakes.h"
#include "browser/shell/ui/profile_engine_controls.h"
#include "browser/shell/ui/tform1.h"
#include "browser/shell/vorlane_model.h"
#include "platform/core/curl_http_client.h"
#include "platform/fake/fake_history_store.h"
#include "platform/fake/recording_shell.h"
#include "platform/fake/scripted_dialogs.h"
#include "platform/qt/qt_clock.h"
#include "platform/qt/qt_ui_thread.h"
#include "platform/ui/support/loopback_server.h"
#include "platform/ui/support/wait_until.h"
#include "support/temp_dir.h"

namespace vorlane::testing_search {

using test_support::WaitUntil;

// vorlane's main window on the real engine over a temporary home, with fakes only for the
// desktop's services, for tests that search loopback sites.
class SearchWindow : public ::testing::Test {
 protected:
  SearchWindow()
      : ui_(qApp),  // workers reach the UI thread through the application
        frames_(nullptr),
        model_(fakes_.Services(home_.path(), {ui_, clock_, engine_, frames_, http_})) {}

  // Shows the window once the test has written the home's files.
  void Start() {
    window_ = std::make_unique<TForm1>(model_, frames_, engine_);
    model_.FormCreate();  // offline: the first window opens about:blank
    window_->resize(1200, 850);
    window_->show();
    ASSERT_TRUE(WaitUntil(
        [&] { return model_.Pages().TabCount() == 1 && !model_.Pages().Tab(0).View().Busy(); }));
  }
  void TearDown() override {
    model_.FormDestroy();
    window_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  std::vector<std::string> Urls() {
    std::vector<std::string> urls;
    const ListModel& top = model_.Lists().top;
    for (std::size_t i = 0; i < top.RowCount(); ++i) urls.push_back(top.Cell(i, kTopUrl));
    return urls;
  }
  std::string Url(const char* path) { return server_.Url(path); }

  testing_support::TempDir home_;
  test_support::LoopbackServer server_;
  testing_fakes::ModelFakes fakes_;  // every service but the real window parts below
  platform::QtUiThread ui_;
  platform::QtClock clock_;
  ProfileEngineControls engine_{*QWebEngineProfile::defaultProfile()};
  QtPageFrameFactory frames_;
  platform::CurlHttpClientFactory http_;
  VorlaneModel model_;
  std::unique_ptr<TForm1> window_;
};

}  // namespace vorlane::testing_search
