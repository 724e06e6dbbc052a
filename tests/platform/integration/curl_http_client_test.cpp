/*
 * Sends real requests from CurlHttpClient to a local HTTP server and checks both ends: the
 * HttpResult that the client returns and the request that the server logged. The path of a request
 * selects how the server behaves, such as stalling, cutting the body short or ignoring a range.
 * Bodies go to memory with Get, to a given file with GetToFile, or to a target picked after the
 * headers with GetToChosenFile. The server's log also serves as proof that a refused request was
 * never sent, and its remote ports show whether a connection was used again.
 */
#include "platform/core/curl_http_client.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/integration/support/http_test_server.h"
#include "support/file_bytes.h"
#include "support/file_size_limit.h"
#include "support/temp_dir.h"

namespace platform {
namespace {

using namespace std::chrono_literals;
using K = TransferErrorKind;

// The alphabet repeats every 26 bytes, so a part written at a wrong offset shows unless the error
// is a multiple of 26. Offset 1200, for example, must hold 'e', since 1200 % 26 is 4.
std::string Pattern(std::size_t n) {
  std::string s;
  for (std::size_t i = 0; i < n; ++i) s += static_cast<char>('a' + i % 26);
  return s;
}

using testing_support::ReadFile;
using testing_support::WriteFile;

// Each test gets a server, a folder and a client of its own, so an empty log or folder speaks for
// that test alone. Members are destroyed in reverse order, which takes the client down before the
// server it talks to.
class CurlHttpClientTest : public ::testing::Test {
 protected:
  CurlHttpClientTest() {
    server_.Serve("/page.html", "<html>ok</html>", "text/html; charset=Shift_JIS",
                  {{"Last-Modified", "Wed, 02 Jun 2004 10:20:30 GMT"}});
    server_.Serve("/data.bin", data_, "application/octet-stream");
  }

  HttpRequest Request(const std::string& path) const {
    HttpRequest request;
    request.url = server_.Url(path);
    request.read_timeout = 10s;  // only a guard: no test here waits for it unless it says so
    return request;
  }

  const std::string data_ = Pattern(5000);
  test_support::HttpTestServer server_;
  testing_support::TempDir dir_;
  CurlHttpClient client_;
};

TEST_F(CurlHttpClientTest, GetReturnsBodyHeadersAndProgress) {
  HttpRequest request = Request("/page.html");
  std::vector<std::pair<std::int64_t, std::int64_t>> progress;
  request.on_progress = [&](std::int64_t so_far, std::int64_t total) {
    progress.emplace_back(so_far, total);
    // True lets the transfer go on; false ends it with kAborted, as ProgressCallbackAborts shows.
    return true;
  };
  HttpResult result = client_.Get(request);
  ASSERT_TRUE(result.ok()) << result.error.reason;
  const HttpResponse& r = result.response;
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.body, "<html>ok</html>");
  EXPECT_EQ(r.content_length, 15);
  EXPECT_EQ(r.content_type, "text/html; charset=Shift_JIS");
  EXPECT_EQ(r.last_modified, "Wed, 02 Jun 2004 10:20:30 GMT");
  EXPECT_EQ(r.effective_url, request.url);
  EXPECT_EQ(r.Header("content-type"), r.content_type);
  ASSERT_FALSE(progress.empty());
  // Only the last report is fixed: how often the callback runs on the way depends on how the data
  // arrives. At the end both numbers are the 15 bytes of the body.
  EXPECT_EQ(progress.back(), std::make_pair(std::int64_t{15}, std::int64_t{15}));
}

TEST_F(CurlHttpClientTest, SendsUserAgentRefererExtraHeadersAndHttp10) {
  HttpRequest request = Request("/echo");
  request.user_agent = "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1)";
  request.referer = "http://example.test/index.html";
  request.extra_headers = {{"Accept", "text/html, */*"}};
  request.http_1_0 = true;
  HttpResult result = client_.Get(request);
  ASSERT_TRUE(result.ok()) << result.error.reason;
  auto logged = server_.Last("/echo");
  EXPECT_EQ(logged.version, "HTTP/1.0");
  EXPECT_EQ(logged.Header("User-Agent"), request.user_agent);
  EXPECT_EQ(logged.Header("Referer"), request.referer);
  EXPECT_EQ(logged.Header("Accept"), "text/html, */*");

  // Without them: no User-Agent and no Referer, HTTP/1.1.
  result = client_.Get(Request("/echo"));
  ASSERT_TRUE(result.ok()) << result.error.reason;
  logged = server_.Last("/echo");
  EXPECT_EQ(logged.version, "HTTP/1.1");
  // The same client sent these headers just before, so this also shows that they do not stick to
  // its handle.
  EXPECT_EQ(logged.headers.count("User-Agent"), 0u);
  EXPECT_EQ(logged.headers.count("Referer"), 0u);
}

TEST_F(CurlHttpClientTest, AddressesBeyondAsciiGoPercentEncodedAsUtf8) {
  // 写真 in CP932, then "é" and an emoji as the references the internal text holds.
  server_.Serve("/\xe5\x86\x99\xe7\x9c\x9f/caf\xc3\xa9\xf0\x9f\x98\x80.jpg", "jpeg");
  // The path mixes two notations: 8E CA 90 5E are CP932 bytes, while é and the emoji are character
  // references. All must come out as UTF-8, so &#xE9; is sent as %C3%A9 and &#x1F600; as
  // %F0%9F%98%80.
  HttpRequest request = Request("/\x8e\xca\x90\x5e/caf&#xE9;&#x1F600;.jpg");
  request.referer = server_.Url("/\x8e\xca\x90\x5e/");
  HttpResult result = client_.Get(request);
  ASSERT_TRUE(result.ok()) << result.error.reason;
  EXPECT_EQ(result.response.body, "jpeg");
  // Pages are served under the decoded path but logged under the path as it was sent, so this
  // lookup checks the percent-encoding itself.
  const auto logged = server_.Last("/%E5%86%99%E7%9C%9F/caf%C3%A9%F0%9F%98%80.jpg");
  EXPECT_EQ(logged.method, "GET");
  // The test server hands the Referer over percent-decoded: UTF-8, no longer CP932.
  EXPECT_EQ(logged.Header("Referer"), server_.Url("/\xe5\x86\x99\xe7\x9c\x9f/"));
}

TEST_F(CurlHttpClientTest, HeadGivesHeadersWithoutBody) {
  HttpResult result = client_.Head(Request("/page.html"));
  ASSERT_TRUE(result.ok()) << result.error.reason;
  EXPECT_EQ(result.response.status, 200);
  // The length is the one the server announces for a GET, although no body follows.
  EXPECT_EQ(result.response.content_length, 15);
  EXPECT_EQ(result.response.last_modified, "Wed, 02 Jun 2004 10:20:30 GMT");
  EXPECT_TRUE(result.response.body.empty());
  EXPECT_EQ(server_.Last("/page.html").method, "HEAD");

  // No Content-Length: the field stays empty (a chunked answer).
  result = client_.Head(Request("/norange/data.bin"));
  ASSERT_TRUE(result.ok()) << result.error.reason;
  EXPECT_FALSE(result.response.content_length.has_value());
}

// One redirect scenario: the request's settings first, then the expected outcome. The status is
// that of the last answer received, which is still 302 when a redirect is refused or not followed.
struct RedirectCase {
  const char* name;
  std::string path;
  bool follow;
  int max_redirects;
  K error;
  long status;
  // Expected calls of on_redirect, and also the expected redirect count in the response. A refused
  // hop counts in neither.
  int notices;
  std::string body;
};

class CurlHttpRedirectTest : public CurlHttpClientTest,
                             public ::testing::WithParamInterface<RedirectCase> {};

// Follows one case through the client. For /chain/3 with a limit of 2, two hops are announced and
// followed, and the third redirect ends the transfer with kTooManyRedirects, status 302 and two
// notices. With a limit of 3 the same chain reaches "end", so the limit itself is still allowed.
TEST_P(CurlHttpRedirectTest, FollowsCountsAndRefuses) {
  const RedirectCase& c = GetParam();
  HttpRequest request = Request(c.path);
  request.follow_redirects = c.follow;
  request.max_redirects = c.max_redirects;
  std::vector<std::string> notices;
  request.on_redirect = [&](const std::string& url) { notices.push_back(url); };
  HttpResult result = client_.Get(request);
  EXPECT_EQ(result.error.kind, c.error) << result.error.reason;
  EXPECT_EQ(result.response.status, c.status);
  EXPECT_EQ(static_cast<int>(notices.size()), c.notices);
  EXPECT_EQ(result.response.redirects, c.notices);
  if (c.error == K::kNone) {
    EXPECT_EQ(result.response.body, c.body);
  }
  // Searching backwards from position 0 can match only at the start, so this is a prefix test: the
  // notices carry absolute addresses, even where the server named only a path.
  for (const auto& url : notices) EXPECT_EQ(url.rfind(server_.Url("/"), 0), 0u) << url;
  // After a failure the last notice need not be the address of the final answer, so the two are
  // compared only on success.
  if (!notices.empty() && c.error == K::kNone) {
    EXPECT_EQ(result.response.effective_url, notices.back());
  }
}

// The two foreign schemes must fail before on_redirect is called, hence zero notices. A redirect
// that is not followed counts as a success, and its own body "moved" is delivered.
INSTANTIATE_TEST_SUITE_P(
    Cases, CurlHttpRedirectTest,
    ::testing::Values(RedirectCase{"Chain", "/chain/3", true, 10, K::kNone, 200, 3, "end"},
                      RedirectCase{"ChainAtTheLimit", "/chain/3", true, 3, K::kNone, 200, 3, "end"},
                      RedirectCase{"ChainOverTheLimit", "/chain/3", true, 2, K::kTooManyRedirects,
                                   302, 2, ""},
                      RedirectCase{"Loop", "/loop", true, 5, K::kTooManyRedirects, 302, 5, ""},
                      RedirectCase{"NotFollowed", "/chain/3", false, 10, K::kNone, 302, 0, "moved"},
                      RedirectCase{"ToFileScheme", "/redirect?to=file:///etc/passwd", true, 10,
                                   K::kRedirectRefused, 302, 0, ""},
                      RedirectCase{"ToGopherScheme", "/redirect?to=gopher://127.0.0.1:70/1", true,
                                   10, K::kRedirectRefused, 302, 0, ""},
                      RedirectCase{"ToAbsoluteHttp", "/redirect?to=/page.html&code=301", true, 10,
                                   K::kNone, 200, 1, "<html>ok</html>"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CurlHttpClientTest, NotFollowedRedirectGivesLocation) {
  HttpRequest request = Request("/redirect?to=/page.html");
  request.follow_redirects = false;
  HttpResult result = client_.Head(request);
  ASSERT_TRUE(result.ok()) << result.error.reason;
  EXPECT_EQ(result.response.status, 302);
  // The location is given as the server wrote it, not resolved against the request's address.
  EXPECT_EQ(result.response.location, "/page.html");
}

TEST_F(CurlHttpClientTest, RefusesBadRequestsBeforeSending) {
  const std::vector<HttpRequest> bad = [&] {
    // Five copies of a valid request, each spoiled in one field below, so every refusal has a
    // single cause.
    std::vector<HttpRequest> v(5, Request("/page.html"));
    v[0].url = "file:///etc/passwd";
    v[1].url = "gopher://127.0.0.1/";
    // A line break inside a value would end the header and let the rest pass as a header of its
    // own. The next two cases try the same with a bare line feed and in an extra header.
    v[2].user_agent = "agent\r\nX-Injected: 1";
    v[3].referer = "http://a/\nX-Injected: 1";
    v[4].extra_headers = {{"X-Ok", "a\r\nX-Injected: 1"}};
    return v;
  }();
  for (const auto& request : bad) {
    HttpResult result = client_.Get(request);
    EXPECT_EQ(result.error.kind, K::kInvalidRequest) << request.url;
  }
  EXPECT_TRUE(server_.Log().empty());
}

TEST_F(CurlHttpClientTest, MemoryCapEndsAnnouncedAndUnannouncedBodies) {
  // The first path announces its 5000 bytes, so the client can refuse on the headers; the second
  // sends no length, so the cap has to act while the body arrives.
  for (const char* path : {"/data.bin", "/norange/data.bin"}) {
    HttpRequest request = Request(path);
    request.max_memory_body = 1000;
    HttpResult result = client_.Get(request);
    EXPECT_EQ(result.error.kind, K::kTooLarge) << path;
    EXPECT_FALSE(result.error.reason.empty());
    EXPECT_LE(result.response.body.size(), 1000u);
  }
  HttpRequest request = Request("/data.bin");
  // The cap is inclusive: a body of exactly 5000 bytes still fits.
  request.max_memory_body = data_.size();
  EXPECT_TRUE(client_.Get(request).ok());
}

TEST_F(CurlHttpClientTest, ErrorStatusFailsAndWritesNothing) {
  const auto path = dir_ / "out.bin";
  HttpResult result = client_.GetToFile(Request("/missing"), {path});
  EXPECT_EQ(result.error.kind, K::kHttpStatus);
  EXPECT_EQ(result.response.status, 404);
  EXPECT_EQ(ReadFile(path), "");
  result = client_.Head(Request("/missing"));
  EXPECT_EQ(result.error.kind, K::kHttpStatus);
  EXPECT_EQ(result.response.status, 404);
}

TEST_F(CurlHttpClientTest, AnAnswerWithoutSuccessLeavesTheFileAsItWas) {
  const auto path = dir_ / "kept.bin";
  // A successful transfer would truncate the file at 0 or cut it back to 1200 bytes. Since the
  // answer is a 404, all 1500 bytes must remain, so the file may not be changed before the status
  // is known.
  for (std::int64_t resume_from : {0, 1200}) {
    WriteFile(path, data_.substr(0, 1500));
    HttpResult result = client_.GetToFile(Request("/missing"), {path, resume_from});
    EXPECT_EQ(result.error.kind, K::kHttpStatus);
    EXPECT_TRUE(ReadFile(path) == data_.substr(0, 1500)) << resume_from;
  }
}

TEST_F(CurlHttpClientTest, ABodyStopsAtTheLimitInTheGivenDescriptor) {
  const auto path = dir_ / "bounded.bin";
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_GE(fd, 0);
  FileTarget target;
  // The target names an open descriptor instead of a path, and the caller has to close it.
  target.fd = fd;
  target.max_bytes = 1000;
  HttpResult result = client_.GetToFile(Request("/data.bin"), target);
  EXPECT_EQ(result.error.kind, K::kTooLarge) << result.error.reason;
  // The part that fits is kept: of 5000 bytes exactly the first 1000 are written before the
  // transfer fails.
  EXPECT_EQ(result.response.body_bytes, 1000);
  EXPECT_TRUE(ReadFile(path) == data_.substr(0, 1000));
  // The descriptor stays the caller's: still open, written again from the start.
  target.max_bytes = static_cast<std::int64_t>(data_.size());
  result = client_.GetToFile(Request("/data.bin"), target);
  EXPECT_TRUE(result.ok()) << result.error.reason;
  EXPECT_TRUE(ReadFile(path) == data_);
  EXPECT_EQ(::close(fd), 0);
}

TEST_F(CurlHttpClientTest, AFullDiskIsToldApartFromOtherFileErrors) {
  const auto path = dir_ / "full.bin";
  // Declared outside the block so that the file size limit is gone before the file is read and
  // results are reported.
  HttpResult result;
  {
    const testing_support::FileSizeLimit limit(2000);
    result = client_.GetToFile(Request("/data.bin"), {path});
  }
  EXPECT_EQ(result.error.kind, K::kDiskFull) << result.error.reason;
  EXPECT_EQ(ReadFile(path), data_.substr(0, 2000));
}

TEST_F(CurlHttpClientTest, RedirectBodiesNeverReachTheFile) {
  const auto path = dir_ / "out.bin";
  WriteFile(path, "old content");
  HttpResult result = client_.GetToFile(Request("/redirect?to=/data.bin"), {path});
  ASSERT_TRUE(result.ok()) << result.error.reason;
  EXPECT_EQ(ReadFile(path), data_);
  // Only the final answer's 5000 bytes count; the body of the redirect is neither written nor
  // added.
  EXPECT_EQ(result.response.body_bytes, static_cast<std::int64_t>(data_.size()));
}

TEST_F(CurlHttpClientTest, ReadTimeOutFiresWhileWaitingAndMidBody) {
  HttpRequest request = Request("/stall");
  // Replaces the ten-second guard, because here the time-out itself is under test. First no answer
  // comes at all; later the server falls silent after 500 bytes of body.
  request.read_timeout = 300ms;
  HttpResult result = client_.Get(request);
  EXPECT_EQ(result.error.kind, K::kTimeout) << result.error.reason;

  const auto path = dir_ / "out.bin";
  request = Request("/stall-body");
  request.read_timeout = 300ms;
  result = client_.GetToFile(request, {path});
  EXPECT_EQ(result.error.kind, K::kTimeout) << result.error.reason;
  EXPECT_EQ(result.response.body_bytes, 500);
  EXPECT_EQ(ReadFile(path), std::string(500, 'h'));  // what arrived stays on disk
}

TEST_F(CurlHttpClientTest, StopFlagEndsAStalledTransfer) {
  std::atomic<bool> stop{false};
  // The flag is set only after the server reports the stall, so the stop meets a transfer that is
  // already waiting, not one that has yet to start. Without the flag, the request would run into
  // its read time-out and give another error kind.
  std::thread stopper([&] {
    if (server_.WaitForStall()) stop = true;
  });
  HttpRequest request = Request("/stall");
  request.stop = &stop;
  HttpResult result = client_.Get(request);
  // Joined before the checks, since the thread uses the local flag and the server.
  stopper.join();
  EXPECT_EQ(result.error.kind, K::kAborted) << result.error.reason;
}

TEST_F(CurlHttpClientTest, ProgressCallbackAborts) {
  HttpRequest request = Request("/data.bin");
  int calls = 0;
  // The first call makes the counter 1, and 1 < 1 is false, so the transfer is refused at once.
  // The count below shows that the callback is not asked again.
  request.on_progress = [&](std::int64_t, std::int64_t) { return ++calls < 1; };
  HttpResult result = client_.Get(request);
  EXPECT_EQ(result.error.kind, K::kAborted);
  EXPECT_EQ(calls, 1);
}

TEST_F(CurlHttpClientTest, ShortBodiesFail) {
  // A Content-Length larger than what is sent, then a close; and a chunked body cut off.
  const auto path = dir_ / "out.bin";
  HttpResult result = client_.GetToFile(Request("/cut"), {path});
  EXPECT_EQ(result.error.kind, K::kTransfer) << result.error.reason;
  EXPECT_EQ(result.response.content_length, 1000);
  // 400 of the 1000 announced bytes arrived. They are counted and stay in the file, though the
  // result is a failure.
  EXPECT_EQ(result.response.body_bytes, 400);
  EXPECT_EQ(ReadFile(path).size(), 400u);

  result = client_.Get(Request("/cut-chunked"));
  EXPECT_EQ(result.error.kind, K::kTransfer) << result.error.reason;
}

TEST_F(CurlHttpClientTest, RangeIntoMemory) {
  HttpRequest request = Request("/data.bin");
  request.range_from = 1000;
  HttpResult result = client_.Get(request);
  ASSERT_TRUE(result.ok()) << result.error.reason;
  EXPECT_EQ(result.response.status, 206);
  EXPECT_EQ(result.response.body, data_.substr(1000));
  // Tells where the body starts within the whole resource, so the 4000 bytes received belong at
  // offset 1000.
  EXPECT_EQ(result.response.file_offset, 1000);
  EXPECT_EQ(server_.Last("/data.bin").Header("Range"), "bytes=1000-");
}

TEST_F(CurlHttpClientTest, ResumeIntoFile) {
  const auto path = dir_ / "part.bin";
  // 1200 good bytes and a stale tail that the resume must cut off.
  WriteFile(path, data_.substr(0, 1200) + "STALE TAIL");
  std::int64_t last_so_far = 0;
  std::int64_t last_total = 0;
  HttpRequest request = Request("/data.bin");
  request.on_progress = [&](std::int64_t so_far, std::int64_t total) {
    last_so_far = so_far;
    last_total = total;
    return true;
  };
  // The file holds 1210 bytes, and the resume at 1200 must drop the last 10 before it appends.
  HttpResult result = client_.GetToFile(request, {path, 1200});
  ASSERT_TRUE(result.ok()) << result.error.reason;
  EXPECT_EQ(result.response.status, 206);
  EXPECT_EQ(result.response.file_offset, 1200);
  EXPECT_EQ(ReadFile(path), data_);
  // Progress covers this transfer alone: 5000 - 1200 gives 3800 for both numbers, without the
  // bytes that were already there.
  EXPECT_EQ(last_so_far, static_cast<std::int64_t>(data_.size()) - 1200);
  EXPECT_EQ(last_total, last_so_far);
}

TEST_F(CurlHttpClientTest, ResumeAgainstServerThatIgnoresRangeRewritesTheFile) {
  const auto path = dir_ / "part.bin";
  WriteFile(path, data_.substr(0, 1200));
  HttpResult result = client_.GetToFile(Request("/norange/data.bin"), {path, 1200});
  ASSERT_TRUE(result.ok()) << result.error.reason;
  // Status 200 means that the whole resource is coming. Appended after the 1200 bytes it would
  // give 6200, so writing must start over at offset 0.
  EXPECT_EQ(result.response.status, 200);
  EXPECT_EQ(result.response.file_offset, 0);
  EXPECT_EQ(ReadFile(path), data_);
}

TEST_F(CurlHttpClientTest, ResumeRefusesAWrongRange) {
  const auto path = dir_ / "part.bin";
  WriteFile(path, data_.substr(0, 1200));
  HttpResult result = client_.GetToFile(Request("/badrange/data.bin"), {path, 1200});
  // The answer covers another range than the one asked for, so its body must not be joined to the
  // file, which keeps its 1200 bytes.
  EXPECT_EQ(result.error.kind, K::kTransfer) << result.error.reason;
  EXPECT_EQ(ReadFile(path), data_.substr(0, 1200));
}

TEST_F(CurlHttpClientTest, FileTargetRules) {
  // Resuming needs an existing file at least as long as the offset.
  HttpResult result = client_.GetToFile(Request("/data.bin"), {dir_ / "absent.bin", 10});
  EXPECT_EQ(result.error.kind, K::kFile);
  WriteFile(dir_ / "short.bin", "12345");
  // Five bytes cannot be resumed at offset 10: the gap would never be filled.
  result = client_.GetToFile(Request("/data.bin"), {dir_ / "short.bin", 10});
  EXPECT_EQ(result.error.kind, K::kFile);
  // A symbolic link is not followed out of the folder.
  WriteFile(dir_ / "elsewhere.txt", "keep");
  std::filesystem::create_symlink(dir_ / "elsewhere.txt", dir_ / "link.bin");
  result = client_.GetToFile(Request("/data.bin"), {dir_ / "link.bin"});
  EXPECT_EQ(result.error.kind, K::kFile);
  EXPECT_EQ(ReadFile(dir_ / "elsewhere.txt"), "keep");
  // All three refusals come before any request is sent, so a bad target costs no transfer.
  EXPECT_TRUE(server_.Log().empty());
  // A new file is created; an existing one is replaced.
  WriteFile(dir_ / "old.bin", std::string(9000, 'x'));
  result = client_.GetToFile(Request("/data.bin"), {dir_ / "old.bin"});
  ASSERT_TRUE(result.ok()) << result.error.reason;
  EXPECT_EQ(ReadFile(dir_ / "old.bin"), data_);
}

TEST_F(CurlHttpClientTest, GoesThroughTheProxy) {
  HttpRequest request;
  // Names under .invalid are reserved and never resolve, so the page can only come by way of the
  // proxy.
  request.url = "http://proxied.invalid/page.html";
  request.proxy_host = "127.0.0.1";
  request.proxy_port = server_.port();
  request.read_timeout = 10s;
  HttpResult result = client_.Get(request);
  ASSERT_TRUE(result.ok()) << result.error.reason;
  EXPECT_EQ(result.response.body, "<html>ok</html>");
  // A proxy receives the full address in the request line, and the log keeps it in that form,
  // while the Host header names the target and not the proxy.
  auto logged = server_.Last("http://proxied.invalid/page.html");
  EXPECT_EQ(logged.Header("Host"), "proxied.invalid");
}

TEST_F(CurlHttpClientTest, RefusedConnectionFails) {
  // A port that was free a moment ago: nothing listens there.
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  // The port is left at zero, so bind lets the system choose a free one. It is read back with
  // getsockname, and closing the socket leaves it without a listener.
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  ::close(fd);
  HttpRequest request;
  request.url = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/";
  request.connect_timeout = 5s;
  HttpResult result = client_.Get(request);
  EXPECT_EQ(result.error.kind, K::kConnect) << result.error.reason;
}

TEST_F(CurlHttpClientTest, AChosenFileIsOpenedOnlyOnceASuccessStatusHasCome) {
  const std::filesystem::path file = dir_.path() / "chosen.bin";
  std::vector<HttpResponse> asked;
  // Runs once the headers of a successful answer are in, and returns the target to write to. The
  // copies kept in asked show how often it ran and what it was told.
  const TargetChooser choose = [&](const HttpResponse& headers) -> std::optional<FileTarget> {
    asked.push_back(headers);
    EXPECT_FALSE(std::filesystem::exists(file));  // nothing made before the headers
    FileTarget target;
    target.path = file;
    return target;
  };
  HttpResult result = client_.GetToChosenFile(Request("/data.bin"), choose);
  ASSERT_TRUE(result.ok()) << result.error.reason;
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].status, 200);
  EXPECT_EQ(asked[0].content_length, 5000);
  EXPECT_FALSE(result.response.body_declined);
  EXPECT_EQ(result.response.body_bytes, 5000);
  EXPECT_EQ(ReadFile(file), data_);
  EXPECT_EQ(server_.Last("/data.bin").method, "GET");

  // Without a Content-Length the chooser hears of none; an error status never asks it.
  asked.clear();
  // The chooser checks that the file does not exist yet, so the previous result has to go before
  // each new round.
  std::filesystem::remove(file);
  result = client_.GetToChosenFile(Request("/norange/data.bin"), choose);
  ASSERT_TRUE(result.ok()) << result.error.reason;
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_FALSE(asked[0].content_length.has_value());
  EXPECT_EQ(ReadFile(file), data_);
  asked.clear();
  std::filesystem::remove(file);
  result = client_.GetToChosenFile(Request("/missing.bin"), choose);
  EXPECT_EQ(result.error.kind, K::kHttpStatus);
  EXPECT_TRUE(asked.empty());
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(CurlHttpClientTest, ADeclinedBodyWritesNothingAndALongOneIsNotRead) {
  // Returning no target declines the body. This is not an error: the result is still ok, with
  // body_declined set.
  const TargetChooser decline = [](const HttpResponse&) { return std::nullopt; };
  const struct {
    const char* path;
    bool connection_kept;
  } cases[] = {
      {"/data.bin", true},  // small: read and dropped, so that the connection serves again
      // Announces a megabyte, sends 100 bytes and closes: reading it would fail.
      {"/short/100/1000000/big.bin", false},
      {"/norange/data.bin", false},  // of unknown length
  };
  for (const auto& c : cases) {
    const HttpResult result = client_.GetToChosenFile(Request(c.path), decline);
    ASSERT_TRUE(result.ok()) << c.path << ": " << result.error.reason;
    EXPECT_TRUE(result.response.body_declined) << c.path;
    EXPECT_EQ(result.response.body_bytes, 0) << c.path;
    ASSERT_TRUE(client_.Get(Request("/page.html")).ok()) << c.path;
    // The remote port is the client's end of the connection, so equal ports in both requests mean
    // that the page came over the connection of the declined one.
    const bool same = server_.Last(c.path).remote_port == server_.Last("/page.html").remote_port;
    EXPECT_EQ(same, c.connection_kept) << c.path;
  }
  EXPECT_TRUE(std::filesystem::is_empty(dir_.path()));
}

TEST_F(CurlHttpClientTest, ClientsOfOneFactoryGoOnOverTheConnectionTheLastOneLeft) {
  CurlHttpClientFactory factory;
  auto port_of = [&](const std::string& path) { return server_.Last(path).remote_port; };
  int first = 0;
  {
    const std::unique_ptr<HttpClient> worker = factory.Create();
    ASSERT_TRUE(worker->Get(Request("/page.html")).ok());
    // Kept now, because the log answers with the latest request for a path and /page.html is asked
    // for again below.
    first = port_of("/page.html");
    // A client made while the first is still at work has a connection of its own.
    const std::unique_ptr<HttpClient> other = factory.Create();
    ASSERT_TRUE(other->Get(Request("/data.bin")).ok());
    EXPECT_NE(port_of("/data.bin"), first);
  }
  const std::unique_ptr<HttpClient> next = factory.Create();
  ASSERT_TRUE(next->Head(Request("/page.html")).ok());
  const int reused = port_of("/page.html");
  // Both clients are gone by now and either connection may be the one handed on, so the test
  // accepts both but not a third.
  EXPECT_TRUE(reused == first || reused == port_of("/data.bin"));

  // A client that kept cookies passes its handle to nobody: no cookie reaches the next one.
  server_.Serve("/cookie", "c", "text/plain", {{"Set-Cookie", "seen=1; Path=/"}});
  HttpRequest keeping = Request("/cookie");
  // Marks the handle as one that has kept cookies. The block around the next request ends that
  // client before another is created.
  keeping.keep_cookies = true;
  { ASSERT_TRUE(factory.Create()->Get(keeping).ok()); }
  const std::unique_ptr<HttpClient> after = factory.Create();
  ASSERT_TRUE(after->Get(Request("/cookie")).ok());
  ASSERT_TRUE(after->Get(Request("/echo")).ok());
  // The /cookie answer just before offered a cookie to this client too, but without keep_cookies
  // it must not be sent back.
  EXPECT_EQ(server_.Last("/echo").headers.count("Cookie"), 0u);
}

TEST_F(CurlHttpClientTest, OneClientServesRequestsInTurn) {
  // A kept handle carries nothing from one request into the next.
  HttpRequest ranged = Request("/data.bin");
  ranged.range_from = 100;
  ranged.user_agent = "first";
  ASSERT_TRUE(client_.Get(ranged).ok());
  HttpResult result = client_.Get(Request("/data.bin"));
  ASSERT_TRUE(result.ok()) << result.error.reason;
  EXPECT_EQ(result.response.body, data_);
  auto logged = server_.Last("/data.bin");
  // A leftover range would have cut the second body to 4900 bytes; the log shows that the header
  // itself was not sent either.
  EXPECT_EQ(logged.headers.count("Range"), 0u);
  EXPECT_EQ(logged.headers.count("User-Agent"), 0u);
}

}  // namespace
}  // namespace platform
