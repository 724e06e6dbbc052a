// The crawl's loads in the real embedded browser: bounded by the page time-out, and sent
// through the proxy the workers use.
#include <gtest/gtest.h>

#include <QNetworkProxy>
#include <QWidget>
#include <memory>

#include "crawler/crawl/crawl_driver.h"
#include "crawler/crawl/support/fake_chain_workers.h"
#include "crawler/crawl/support/recording_narration.h"
#include "crawler/crawl/support/scripted_random.h"
#include "crawler/download/integration/support/tinyproxy_server.h"
#include "crawler/shell/main_window_model.h"
#include "platform/fake/fake_system.h"
#include "platform/fake/recording_shell.h"
#include "platform/fake/scripted_dialogs.h"
#include "platform/integration/support/http_test_server.h"
#include "platform/qt/qt_clock.h"
#include "platform/qt/qt_ui_thread.h"
#include "platform/ui/support/wait_until.h"
#include "platform/webengine/engine_proxy.h"
#include "platform/webengine/web_engine_view.h"
#include "support/temp_dir.h"

namespace zarn {
namespace {

class BrowserLoadsTest : public ::testing::Test {
 protected:
  BrowserLoadsTest() {
    std::filesystem::create_directories(home_ / "Down");
    view_ = std::make_unique<platform::WebEngineView>(&host_);
    window_ = std::make_unique<MainWindowModel>(
        home_.path(), ShellPlatform{ui_, clock_, system_, dialogs_, shell_, *view_, &proxy_});
    driver_ = std::make_unique<CrawlDriver>(
        CrawlDriverServices{*window_, ui_, dialogs_, narration_, random_});
    workers_ = std::make_unique<FakeChainWorkers>(driver_->state());
    driver_->SetWorkers(workers_.get());
    window_->SetSeams({.crawl = driver_.get()});
    ZarnSettings& s = window_->settings();
    s.download_folder = common::PathToCp932(home_ / "Down") + "/";
    s.user_name = "Hero";
    s.threads = 2;
    s.overdrive = false;
    s.always_extensions = "jpg";
  }
  ~BrowserLoadsTest() override {
    QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::NoProxy));
    server_.ReleaseStalls();
  }

  ZarnSettings& settings() { return window_->settings(); }
  // 収集 on `url`, then the run to its end (its workers run by the test); false when it has
  // not ended after 20 s.
  bool CollectToTheEnd(const std::string& url) {
    settings().address_box.text = url;
    driver_->Collect();
    return test_support::WaitUntil(
        [&] {
          workers_->RunWorkers();
          return window_->commands().Mode() == WindowMode::kIdle && !driver_->state().CrawlActive &&
                 driver_->state().RunningChains == 0;
        },
        20000);
  }

  testing_support::TempDir home_;
  QWidget host_;
  std::unique_ptr<platform::WebEngineView> view_;
  platform::QtUiThread ui_{qApp};
  platform::QtClock clock_;
  platform::FakeSystem system_;
  platform::ScriptedDialogs dialogs_;
  platform::RecordingShell shell_;
  platform::WebEngineProxy proxy_;
  RecordingNarration narration_;
  ScriptedRandom random_;
  std::unique_ptr<MainWindowModel> window_;
  std::unique_ptr<CrawlDriver> driver_;
  std::unique_ptr<FakeChainWorkers> workers_;
  test_support::HttpTestServer server_;
};

TEST_F(BrowserLoadsTest, AStartPageThatNeverAnswersEndsTheCollectWithItsError) {
  settings().page_timeout = 1500;
  ASSERT_TRUE(CollectToTheEnd(server_.Url("/stall")));
  EXPECT_EQ(driver_->state().FailedPageLoads, 1);
  EXPECT_EQ(window_->Panels()[5], "Error: " + server_.Url("/stall"));
  EXPECT_TRUE(window_->commands().Enabled(Command::kCollect));
  EXPECT_TRUE(window_->commands().Enabled(Command::kGo));
}

TEST_F(BrowserLoadsTest, TheStartPageGoesThroughTheWorkersProxy) {
  // The proxy hands every request on to the loopback site; the engine never sends loopback
  // addresses through a proxy, so the page has a name only the proxy's way leads to.
  server_.Serve("/start.html",
                "<html><title>Proxied</title><body><a href=\"photo.jpg\">p</a></body></html>",
                "text/html");
  test_support::TinyproxyServer proxy(server_.port());
  if (!proxy.started()) GTEST_SKIP() << "tinyproxy is not installed";
  const std::string page = "http://zarn-proxied.test/start.html";

  // Unchecked, the browser goes direct and the name leads nowhere.
  settings().use_proxy = false;
  settings().proxies = {"127.0.0.1:" + std::to_string(proxy.port())};
  ASSERT_TRUE(CollectToTheEnd(page));
  EXPECT_EQ(proxy.LogText().find("zarn-proxied.test"), std::string::npos);

  settings().use_proxy = true;
  ASSERT_TRUE(CollectToTheEnd(page));
  EXPECT_NE(proxy.LogText().find("GET http://zarn-proxied.test/start.html"), std::string::npos)
      << proxy.LogText();
  EXPECT_TRUE(driver_->state().QueuedFileUrls.contains("http://zarn-proxied.test/photo.jpg"));
}

}  // namespace
}  // namespace zarn
