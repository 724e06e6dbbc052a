/*
 * Crawls a small loopback site with two page-worker chains and compares the candidates left in the
 * shared state with the files its pages link. The fixture serves the pages. The test fills the
 * crawl list first, starts the chains, then acts as the main thread, running queued work until
 * both end callbacks have counted. The lists are read after that, when no chain is adding to them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "crawler/crawl/chain_workers.h"
#include "crawler/crawl/page_worker.h"
#include "crawler/crawl/support/crawl_window_fixture.h"
#include "platform/core/curl_http_client.h"
#include "platform/integration/support/http_test_server.h"

namespace zarn {
namespace {

using namespace std::chrono_literals;

// Page workers on real threads, fetching a small site from a loopback server with the libcurl
// client: the candidates are exactly the site's files of the collected types.
class PageWorkerLoopbackTest : public ::testing::Test, public CrawlWindowFixture {
 protected:
  PageWorkerLoopbackTest() {
    server_.Serve("/index.html",
                  "<html><head><title>Cat links</title></head><body>"
                  "<a href=\"photos/a.jpg\"> <a href='/files/b.zip'> <a href=sub/page.html>"
                  "<link rel=stylesheet href=\"style.css\"> <a href=\"mailto:me@x.example\">"
                  "<a href=\"" +
                      server_.Url("/photos/A.JPG") + "\"></body></html>",
                  "text/html");
    // Relative links resolve against /sub/: c.jpg becomes /sub/c.jpg, while ../photos/a.jpg
    // becomes /photos/a.jpg, which the index page links too.
    server_.Serve("/sub/page.html",
                  "<html><title>Sub page</title><img src=\"c.jpg\"><img src=\"../photos/a.jpg\">"
                  "<a href=\"../index.html\"></html>",
                  "text/html; charset=utf-8");
    window().settings().overdrive = true;
  }

  PageWorkerSettings Settings() const {
    PageWorkerSettings s;
    s.folder_keyword = "cat";
    s.precision = 1999;
    s.page_timeout_ms = 5000;
    s.tempo = 0;
    s.user_agent = "LoopbackAgent";
    s.extension_list = {"jpg", "zip"};
    // With explanations off, a candidate is the address and a bare comma, which is why the
    // expected entries end in ",".
    s.explanation = false;
    return s;
  }

  test_support::HttpTestServer server_;
};

TEST_F(PageWorkerLoopbackTest, TwoChainsCollectExactlyTheSiteFiles) {
  // The fixture serves no /missing.html, so one entry fails to load; it must still leave the list
  // and add no candidate.
  state().CrawlList.assign(
      {server_.Url("/index.html"), server_.Url("/sub/page.html"), server_.Url("/missing.html")});
  ThreadedChainWorkers chains(
      window().workers(), ui(),
      std::make_shared<PageWorker>(context(), std::make_shared<platform::CurlHttpClientFactory>()),
      nullptr);
  int ended = 0;
  for (int i = 0; i < 2; ++i) chains.StartPageWorker(Settings(), [&ended] { ++ended; });
  // The deadline turns a stuck chain into a failed assertion instead of a hang.
  const auto deadline = std::chrono::steady_clock::now() + 30s;
  while (ended < 2 && std::chrono::steady_clock::now() < deadline) {
    ui().WaitForPending(10ms);
    ui().RunPending();
  }
  ASSERT_EQ(ended, 2);

  // The upper-case link is the same file as photos/a.jpg: found once, letter case ignored.
  std::vector<std::string> candidates = state().CandidateList.ToVector();
  // Two chains add candidates in an order that varies between runs.
  std::sort(candidates.begin(), candidates.end());
  EXPECT_EQ(candidates, (std::vector<std::string>{
                            server_.Url("/files/b.zip") + ",",
                            server_.Url("/photos/a.jpg") + ",",
                            server_.Url("/sub/c.jpg") + ",",
                        }));
  EXPECT_TRUE(state().CrawlList.empty());
}

}  // namespace
}  // namespace zarn
