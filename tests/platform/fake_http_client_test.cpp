/*
 * Checks an HTTP client that answers from a script instead of a network. A test stores answers by
 * URL in a script object, and the clients made by the factory look them up there, follow scripted
 * redirects and leave a record of the requests they make. Test and clients share that one script,
 * so a test can read the records afterwards or release a held answer while a client waits on
 * another thread.
 */
#include "platform/fake/fake_http_client.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>

namespace platform {
namespace {

using namespace std::chrono_literals;

// Members are initialised in the order of declaration, so script_ has to stand before factory_,
// which is built from it.
class FakeHttpClientTest : public ::testing::Test {
 protected:
  std::shared_ptr<FakeHttpScript> script_ = std::make_shared<FakeHttpScript>();
  FakeHttpClientFactory factory_{script_};
};

TEST_F(FakeHttpClientTest, AnswersFailsAndRedirectsAsScripted) {
  script_->Serve("http://a/page.html", "<html>page</html>");
  FakeHttpAnswer refused;
  refused.failure = TransferErrorKind::kConnect;
  script_->Answer("http://a/refused", refused);
  FakeHttpAnswer moved;
  moved.redirect_to = "http://b/final.html";
  script_->Answer("http://a/moved", moved);
  script_->Serve("http://b/final.html", "final");
  FakeHttpAnswer loop;
  // It redirects to itself, so only the redirect limit can end it.
  loop.redirect_to = "http://a/loop";
  script_->Answer("http://a/loop", loop);

  // A failure without an HTTP answer leaves status 0 and no effective URL. A failure that comes
  // from an answer keeps both: 404 for a URL without a script entry, 302 and the last URL for the
  // loop.
  const struct {
    const char* url;
    TransferErrorKind error;
    long status;
    const char* body;
    const char* effective_url;
  } cases[] = {
      {"http://a/page.html", TransferErrorKind::kNone, 200, "<html>page</html>",
       "http://a/page.html"},
      {"http://a/refused", TransferErrorKind::kConnect, 0, "", ""},
      {"http://a/unknown", TransferErrorKind::kHttpStatus, 404, "", "http://a/unknown"},
      {"http://a/moved", TransferErrorKind::kNone, 200, "final", "http://b/final.html"},
      {"http://a/loop", TransferErrorKind::kTooManyRedirects, 302, "", "http://a/loop"},
      {"javascript:x", TransferErrorKind::kInvalidRequest, 0, "", ""},
  };
  auto client = factory_.Create();
  for (const auto& c : cases) {
    HttpRequest request;
    request.url = c.url;
    request.max_redirects = 3;
    const HttpResult result = client->Get(request);
    EXPECT_EQ(result.error.kind, c.error) << c.url;
    EXPECT_EQ(result.response.status, c.status) << c.url;
    EXPECT_EQ(result.response.body, c.body) << c.url;
    EXPECT_EQ(result.response.effective_url, c.effective_url) << c.url;
  }
}

TEST_F(FakeHttpClientTest, RecordsEveryRequestWithItsOptions) {
  FakeHttpAnswer moved;
  moved.redirect_to = "http://b/";
  script_->Answer("http://a/", moved);
  std::vector<std::string> redirects;
  HttpRequest request;
  request.url = "http://a/";
  request.user_agent = "agent";
  request.referer = "http://a";
  request.proxy_host = "proxy";
  request.proxy_port = 8080;
  request.on_redirect = [&](const std::string& url) { redirects.push_back(url); };
  factory_.Create()->Head(request);

  const auto records = script_->Records();
  // One Head call gives two records, one for each hop. Nothing is scripted for the second URL,
  // which does not matter here: the result is ignored and only the records count.
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].method, FakeHttpRecord::Method::kHead);
  EXPECT_EQ(records[1].request.url, "http://b/");
  EXPECT_EQ(records[1].request.user_agent, "agent");
  EXPECT_EQ(records[1].request.referer, "http://a");
  EXPECT_EQ(records[1].request.proxy_host, "proxy");
  EXPECT_EQ(records[1].request.proxy_port, 8080);
  EXPECT_EQ(redirects, std::vector<std::string>{"http://b/"});
}

TEST_F(FakeHttpClientTest, AHeldAnswerWaitsUntilReleasedOrStopped) {
  FakeHttpAnswer held;
  held.hold = true;
  held.body = "late";
  script_->Answer("http://a/held", held);
  script_->Answer("http://a/stopped", held);

  // Declared before the futures: the destructor of a std::async future waits for its thread, so
  // the flag outlives the request that points to it.
  std::atomic<bool> stop{false};
  auto stopped = std::async(std::launch::async, [&] {
    HttpRequest request;
    request.url = "http://a/stopped";
    request.stop = &stop;
    return factory_.Create()->Get(request);
  });
  auto released = std::async(std::launch::async, [&] {
    HttpRequest request;
    request.url = "http://a/held";
    return factory_.Create()->Get(request);
  });
  // Both requests have to arrive before the stop and the release, or the test would not show that
  // a waiting client reacts to them.
  ASSERT_TRUE(script_->WaitForRequests(2, 10s));
  stop = true;
  EXPECT_EQ(stopped.get().error.kind, TransferErrorKind::kAborted);
  script_->Release("http://a/held");
  const HttpResult late = released.get();
  EXPECT_TRUE(late.ok());
  EXPECT_EQ(late.response.body, "late");
}

}  // namespace
}  // namespace platform
