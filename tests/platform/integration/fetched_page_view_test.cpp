#include "platform/core/fetched_page_view.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/core/curl_http_client.h"
#include "platform/fake/manual_ui_thread.h"
#include "platform/integration/support/http_test_server.h"

namespace platform {
namespace {

using namespace std::chrono_literals;

// Records the events of the view in order.
class Recorder : public WebViewObserver {
 public:
  std::vector<std::string> events;
  void OnBeforeNavigate(const std::string& url, bool) override {
    events.push_back("before " + url);
  }
  void OnNavigateComplete(const std::string& url, bool) override {
    events.push_back("navigate " + url);
  }
  void OnTitleChange(const std::string& title) override { events.push_back("title " + title); }
  void OnDownloadComplete() override { events.push_back("download complete"); }
  void OnDocumentComplete(const std::string& url, bool) override {
    events.push_back("complete " + url);
  }
};

class FetchedPageViewTest : public testing::Test {
 protected:
  FetchedPageViewTest() {
    view_.SetObserver(&recorder_);
    view_.SetLoadListener([this](const PageLoad& load) { loads_.push_back(load); });
  }

  // Runs the UI thread's queue until a load has ended (bounded).
  bool WaitForLoad(std::size_t count) {
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (loads_.size() < count && std::chrono::steady_clock::now() < deadline) {
      ui_.WaitForPending(100ms);
      ui_.RunPending();
    }
    return loads_.size() >= count;
  }

  DocumentSnapshot Snapshot() {
    DocumentSnapshot out;
    bool answered = false;
    view_.TakeSnapshot([&](DocumentSnapshot s) {
      out = std::move(s);
      answered = true;
    });
    EXPECT_FALSE(answered);  // never inside the call
    ui_.RunPending();
    EXPECT_TRUE(answered);
    return out;
  }

  test_support::HttpTestServer server_;
  ManualUiThread ui_;
  CurlHttpClientFactory clients_;
  std::vector<std::string> requested_;
  FetchedPageView view_{ui_, clients_, [this](const std::string& url) {
                          requested_.push_back(url);
                          HttpRequest request;
                          request.url = url;
                          request.read_timeout = 10s;
                          request.user_agent = "zarn test";
                          return request;
                        }};
  Recorder recorder_;
  std::vector<PageLoad> loads_;
};

TEST_F(FetchedPageViewTest, AFetchedPageCompletesAsAShownPageWithItsFramesRead) {
  server_.Serve("/site/index.html",
                "<html><head><title>Site</title></head><body><a href=\"a.jpg\">a</a>"
                "<frameset><frame src=\"menu.html\"><frame src=\"http://127.0.0.2:1/x.html\">"
                "</frameset></body></html>",
                "text/html");
  server_.Serve("/site/menu.html", "<a href=\"b.jpg\">b</a>", "text/html");
  const std::string url = server_.Url("/site/index.html");
  view_.Navigate(url);
  EXPECT_TRUE(view_.Busy());
  ASSERT_TRUE(WaitForLoad(1));
  EXPECT_FALSE(view_.Busy());
  EXPECT_EQ(view_.GetReadyState(), ReadyState::kComplete);
  EXPECT_EQ(recorder_.events,
            (std::vector<std::string>{"before " + url, "navigate " + url, "title Site",
                                      "download complete", "complete " + url}));
  EXPECT_TRUE(loads_[0].ok());
  EXPECT_EQ(view_.LocationUrl(), url);
  EXPECT_EQ(view_.LocationName(), "Site");
  const DocumentSnapshot s = Snapshot();
  ASSERT_EQ(s.anchors.size(), 1u);
  EXPECT_EQ(s.anchors[0].href, server_.Url("/site/a.jpg"));
  ASSERT_EQ(s.frames.size(), 2u);
  ASSERT_TRUE(s.frames[0].readable);
  EXPECT_EQ(s.frames[0].document.at(0).anchors.at(0).href, server_.Url("/site/b.jpg"));
  // A frame of another origin is listed and not fetched; the page's own frame is asked for as
  // the page is.
  EXPECT_FALSE(s.frames[1].readable);
  ASSERT_EQ(server_.Log().size(), 2u);
  EXPECT_EQ(server_.Log()[1].target, "/site/menu.html");
  EXPECT_EQ(server_.Log()[1].Header("User-Agent"), "zarn test");
}

TEST_F(FetchedPageViewTest, APageThatCannotBeFetchedCompletesEmptyAndSaysWhy) {
  struct Case {
    std::string url;
    TransferErrorKind kind;
  };
  for (const Case& c : {Case{server_.Url("/missing.html"), TransferErrorKind::kHttpStatus},
                        Case{"not a url", TransferErrorKind::kInvalidRequest}}) {
    recorder_.events.clear();
    view_.Navigate(c.url);
    ASSERT_TRUE(WaitForLoad(loads_.size() + 1)) << c.url;
    EXPECT_EQ(loads_.back().error.kind, c.kind) << c.url;
    EXPECT_EQ(recorder_.events.back(), "complete " + view_.LocationUrl());
    EXPECT_TRUE(Snapshot().anchors.empty());
    EXPECT_EQ(view_.LocationName(), "");
  }
  EXPECT_EQ(loads_.front().status, 404);
}

TEST_F(FetchedPageViewTest, ANewNavigationOrAStopDropsTheLoadBefore) {
  server_.Serve("/b.html", "<title>B</title>", "text/html");
  view_.Navigate(server_.Url("/stall"));
  view_.Navigate(server_.Url("/b.html"));
  ASSERT_TRUE(WaitForLoad(1));
  EXPECT_EQ(view_.LocationName(), "B");
  view_.Navigate(server_.Url("/stall"));
  view_.Stop();
  EXPECT_FALSE(view_.Busy());
  server_.ReleaseStalls();
  // The stopped load never completes: the next one is the only one told.
  view_.Navigate(server_.Url("/b.html"));
  ASSERT_TRUE(WaitForLoad(2));
  for (const PageLoad& load : loads_) EXPECT_EQ(load.url, server_.Url("/b.html"));
  view_.Navigate("about:blank");
  EXPECT_FALSE(view_.Busy());
  EXPECT_EQ(requested_.size(), 4u);  // "about:blank" asks for nothing
}

}  // namespace
}  // namespace platform
