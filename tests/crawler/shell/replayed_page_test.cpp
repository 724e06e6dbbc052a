/*
 * Exercises ReplayedPage, which wraps an HTTP client factory and can hold back one answer to hand
 * out later without a second network request. A test arms it with KeepNextAnswer, fetches through
 * one client and asks again through a client from the same ReplayedPage. The scripted fake records
 * each address requested, so the tests tell a replay from a real fetch by whether that record
 * grew.
 */
#include "crawler/shell/replayed_page.h"

#include <gtest/gtest.h>

#include "platform/fake/fake_http_client.h"

namespace zarn {
namespace {

using platform::FakeHttpScript;
using platform::HttpRequest;

struct Replay {
  Replay() : replay(std::make_shared<platform::FakeHttpClientFactory>(script)) {
    script->Serve("http://h/page.html", "<html>page</html>");
    platform::FakeHttpAnswer moved;
    moved.redirect_to = "http://h/page.html";
    script->Answer("http://h/moved.html", moved);
    script->Serve("http://h/big.html", std::string(5000, 'b'));
  }
  // Counts exact matches only; each comparison adds 0 or 1 to the total.
  std::size_t Asked(const std::string& url) const {
    std::size_t n = 0;
    for (const std::string& asked : script->RequestedUrls()) n += asked == url;
    return n;
  }
  // Must stay declared before replay: members are initialized in declaration order, and the
  // constructor hands this script to the factory inside replay.
  std::shared_ptr<FakeHttpScript> script = std::make_shared<FakeHttpScript>();
  ReplayedPage replay;
};

HttpRequest Get(const std::string& url) {
  HttpRequest request;
  request.url = url;
  return request;
}

TEST(ReplayedPage, TheKeptAnswerIsGivenOnceToTheNextGetOfItsAddress) {
  Replay r;
  r.replay.KeepNextAnswer();
  auto viewer = r.replay.Create();
  // Both clients come from one ReplayedPage, so what the viewer fetched is available to the
  // worker: the kept answer belongs to the wrapper, not to a client.
  auto worker = r.replay.Create();
  ASSERT_TRUE(viewer->Get(Get("http://h/page.html")).ok());
  // Another address, and a HEAD, go to the network without taking it.
  EXPECT_TRUE(worker->Get(Get("http://h/big.html")).ok());
  EXPECT_TRUE(worker->Head(Get("http://h/page.html")).ok());
  const platform::HttpResult replayed = worker->Get(Get("http://h/page.html"));
  ASSERT_TRUE(replayed.ok());
  EXPECT_EQ(replayed.response.body, "<html>page</html>");
  EXPECT_EQ(r.Asked("http://h/page.html"), 2u);  // the first GET and the HEAD
  // Given away: the next GET is the network's again.
  EXPECT_TRUE(worker->Get(Get("http://h/page.html")).ok());
  EXPECT_EQ(r.Asked("http://h/page.html"), 3u);
}

TEST(ReplayedPage, ARedirectedPageAnswersBothAddressesAndTellsTheRedirect) {
  for (const char* again : {"http://h/moved.html", "http://h/page.html"}) {
    Replay r;
    r.replay.KeepNextAnswer();
    // The client is a temporary that is gone after this statement, so the kept answer has to
    // outlive the client that fetched it.
    ASSERT_TRUE(r.replay.Create()->Get(Get("http://h/moved.html")).ok());
    std::string told;
    HttpRequest request = Get(again);
    // The callback must fire even when the second request names the final address directly, so
    // that the caller learns where the page came from in both rounds.
    request.on_redirect = [&](const std::string& url) { told = url; };
    const platform::HttpResult replayed = r.replay.Create()->Get(request);
    ASSERT_TRUE(replayed.ok()) << again;
    EXPECT_EQ(replayed.response.body, "<html>page</html>") << again;
    EXPECT_EQ(told, "http://h/page.html") << again;
    EXPECT_EQ(r.Asked(again), 1u) << again;
  }
}

TEST(ReplayedPage, WhatItCannotAnswerAsTheNetworkWouldGoesToTheNetwork) {
  struct Case {
    const char* name;
    const char* kept;  // the address of the kept answer
    std::function<void(HttpRequest&)> shape;
    bool replayed;
  };
  // The request stores only a pointer to this flag, so it is declared outside the loop and
  // outlives each request.
  const std::atomic<bool> stopped{true};
  for (const Case& c : std::vector<Case>{
           {"redirects not allowed", "http://h/moved.html",
            [](HttpRequest& r) {
              r.url = "http://h/moved.html";
              r.follow_redirects = false;
            },
            false},
           {"body over the cap", "http://h/big.html",
            [](HttpRequest& r) {
              r.url = "http://h/big.html";
              // The kept body has 5000 bytes, so a cap of 100 rules out the replay.
              r.max_memory_body = 100;
            },
            false},
           {"already stopped", "http://h/page.html",
            [&](HttpRequest& r) {
              r.url = "http://h/page.html";
              r.stop = &stopped;
            },
            false},
           {"a failed answer is not kept", "http://h/gone.html",
            [](HttpRequest& r) { r.url = "http://h/gone.html"; }, false},
           {"plain", "http://h/page.html", [](HttpRequest& r) { r.url = "http://h/page.html"; },
            true},
       }) {
    Replay r;
    r.replay.KeepNextAnswer();
    // The result is ignored on purpose, since the gone.html case has to fail here.
    r.replay.Create()->Get(Get(c.kept));
    const std::size_t before = r.script->RequestedUrls().size();
    HttpRequest request;
    c.shape(request);
    r.replay.Create()->Get(request);
    // An unchanged record length means the second GET was replayed; growth means it reached the
    // fake network.
    EXPECT_EQ(r.script->RequestedUrls().size() == before, c.replayed) << c.name;
  }
}

TEST(ReplayedPage, OnlyTheAnswerAwaitedIsKept) {
  Replay r;
  auto client = r.replay.Create();
  ASSERT_TRUE(client->Get(Get("http://h/page.html")).ok());  // nothing awaited yet
  // Arming comes after the page.html fetch, so big.html takes the single place. The later
  // page.html GET is therefore its second real request, while the repeated big.html GET adds none.
  r.replay.KeepNextAnswer();
  ASSERT_TRUE(client->Get(Get("http://h/big.html")).ok());  // the one kept
  ASSERT_TRUE(client->Get(Get("http://h/page.html")).ok());
  EXPECT_EQ(r.Asked("http://h/page.html"), 2u);
  ASSERT_TRUE(client->Get(Get("http://h/big.html")).ok());
  EXPECT_EQ(r.Asked("http://h/big.html"), 1u);
}

}  // namespace
}  // namespace zarn
