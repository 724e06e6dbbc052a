/*
 * Runs the FTP client against a real vsftpd on the loopback address and compares sizes, file
 * contents and error kinds with what was put on that server. The usual order is Connect, then
 * ChangeDir, then Size or Get with a bare file name in the current folder. Connect and ChangeDir
 * return an error that tests as true when they failed, hence the many ASSERT_FALSE. An HTTP test
 * server joins in twice, once to redirect to an FTP address and once as a server that never
 * greets.
 */
#include "platform/core/curl_ftp_client.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "platform/core/curl_http_client.h"
#include "platform/integration/support/http_test_server.h"
#include "platform/integration/support/vsftpd_server.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace platform {
namespace {

using namespace std::chrono_literals;
using K = TransferErrorKind;

// Since 7 and 26 share no factor, the text runs through all 26 letters (A, H, O, ...) before it
// repeats. Data shifted by anything but a multiple of 26 therefore fails a comparison.
std::string Pattern(std::size_t n) {
  std::string s;
  for (std::size_t i = 0; i < n; ++i) s += static_cast<char>('A' + (i * 7) % 26);
  return s;
}

using testing_support::ReadFile;
using testing_support::WriteFile;

class CurlFtpClientTest : public ::testing::Test {
 protected:
  // The fatal assertions in StartServer need a void function, and a failure in SetUp keeps the
  // test body from running; a constructor offers neither.
  void SetUp() override { StartServer({}); }

  void StartServer(test_support::VsftpdServer::Options options) {
    // The test scripts install vsftpd, so a missing server is a broken set-up, not a reason to
    // pass.
    ASSERT_FALSE(test_support::VsftpdServer::Binary().empty())
        << "vsftpd is not installed (Debian package vsftpd, installed by scripts/deps.sh)";
    server_ = std::make_unique<test_support::VsftpdServer>(options);
    ASSERT_TRUE(server_->started()) << server_->failure();
    // The files are put in place at each start, so a test that replaces the server finds the same
    // content.
    server_->Put("pub/files/big.bin", data_);
    server_->Put("pub/top.txt", "top");
    server_->Put("pub/files/a b.txt", "blank");
    server_->Put("pub/files/\x93\xfa\x96\x7b.txt", "cp932");  // a CP932 name
  }

  // The port is that of the current server, so a log-in made before StartServer replaced it must
  // not be used again.
  FtpLogin Login(bool passive = true) const {
    FtpLogin login;
    login.host = "127.0.0.1";
    login.port = server_->port();
    login.password = "guest@example.test";
    login.passive = passive;
    login.read_timeout = 10s;  // a guard only
    login.connect_timeout = 10s;
    return login;
  }

  const std::string data_ = Pattern(300000);
  std::unique_ptr<test_support::VsftpdServer> server_;
  testing_support::TempDir dir_;
  CurlFtpClient client_;
};

TEST_F(CurlFtpClientTest, LogsInSizesAndFetchesInBothModes) {
  // Both rounds use the same client_, so the second also shows that Connect works again after
  // Disconnect.
  for (bool passive : {true, false}) {
    SCOPED_TRACE(passive ? "passive" : "active");
    ASSERT_FALSE(client_.Connect(Login(passive))) << "log-in";
    ASSERT_FALSE(client_.ChangeDir("pub/files"));
    FtpSize size = client_.Size("big.bin");
    ASSERT_TRUE(size.ok()) << size.error.reason;
    EXPECT_EQ(size.bytes, static_cast<std::int64_t>(data_.size()));

    const auto path = dir_ / (passive ? "p.bin" : "a.bin");
    // These keep the values of the last progress call, which has to report the complete size both
    // as done and as total.
    std::int64_t last_so_far = 0;
    std::int64_t last_total = 0;
    FtpTransfer got = client_.Get("big.bin", {path}, [&](std::int64_t so_far, std::int64_t total) {
      last_so_far = so_far;
      last_total = total;
      return true;
    });
    ASSERT_TRUE(got.ok()) << got.error.reason;
    EXPECT_EQ(got.bytes, size.bytes);
    EXPECT_EQ(ReadFile(path), data_);
    EXPECT_EQ(last_so_far, size.bytes);
    EXPECT_EQ(last_total, size.bytes);
    client_.Disconnect();
  }
}

TEST_F(CurlFtpClientTest, ResumesFromAnOffset) {
  ASSERT_FALSE(client_.Connect(Login()));
  ASSERT_FALSE(client_.ChangeDir("pub/files"));
  FtpResume resume = client_.SupportsResume();
  ASSERT_TRUE(resume.ok()) << resume.error.reason;
  EXPECT_TRUE(resume.supported);

  const auto path = dir_ / "part.bin";
  // The first 120000 bytes are right and must stay. If the rest were appended at the end of the
  // file instead of written from the offset, the ten stale bytes would remain in the middle.
  WriteFile(path, data_.substr(0, 120000) + "STALE TAIL");
  std::int64_t last_total = 0;
  FtpTransfer got = client_.Get("big.bin", {path, 120000}, [&](std::int64_t, std::int64_t total) {
    last_total = total;
    return true;
  });
  ASSERT_TRUE(got.ok()) << got.error.reason;
  // The result and the progress total count this transfer only: 300000 - 120000 = 180000 bytes.
  EXPECT_EQ(got.bytes, static_cast<std::int64_t>(data_.size()) - 120000);
  EXPECT_EQ(last_total, got.bytes);
  EXPECT_EQ(ReadFile(path), data_);
}

TEST_F(CurlFtpClientTest, ServerWithoutRestCannotResume) {
  // Ends the old server first; assigning the new one directly would start it while the old one was
  // still running.
  server_.reset();
  // A fatal failure inside StartServer returns from that function only, so the macro is needed to
  // end the test as well.
  ASSERT_NO_FATAL_FAILURE(StartServer({.deny_rest = true}));
  ASSERT_FALSE(client_.Connect(Login()));
  ASSERT_FALSE(client_.ChangeDir("pub/files"));
  FtpResume resume = client_.SupportsResume();
  // Lack of support is an answer and not an error: the question succeeds and supported is false.
  ASSERT_TRUE(resume.ok()) << resume.error.reason;
  EXPECT_FALSE(resume.supported);

  const auto path = dir_ / "part.bin";
  WriteFile(path, data_.substr(0, 1000));
  FtpTransfer got = client_.Get("big.bin", {path, 1000});
  EXPECT_EQ(got.error.kind, K::kResumeUnsupported) << got.error.reason;
  // The refusal must come before the file is cut or written, so that the part already fetched is
  // not lost.
  EXPECT_EQ(ReadFile(path), data_.substr(0, 1000));
  // Sizes and whole files still work.
  EXPECT_EQ(client_.Size("big.bin").bytes, static_cast<std::int64_t>(data_.size()));
  EXPECT_TRUE(client_.Get("big.bin", {path}).ok());
  EXPECT_EQ(ReadFile(path), data_);
}

TEST_F(CurlFtpClientTest, RefusedLogIn) {
  FtpLogin login = Login();
  login.user = "someone";
  login.password = "secret";
  TransferError error = client_.Connect(login);
  EXPECT_EQ(error.kind, K::kLogin) << error.reason;
  EXPECT_EQ(client_.Size("pub/top.txt").error.kind, K::kInvalidRequest);  // not connected
}

TEST_F(CurlFtpClientTest, FoldersAndNames) {
  ASSERT_FALSE(client_.Connect(Login()));
  EXPECT_EQ(client_.ChangeDir("missing").kind, K::kRemoteRefused);
  ASSERT_FALSE(client_.ChangeDir("pub"));  // the failure above left the folder as it was
  EXPECT_EQ(client_.Size("top.txt").bytes, 3);
  ASSERT_FALSE(client_.ChangeDir("files"));
  EXPECT_EQ(client_.Size("a b.txt").bytes, 5);
  // These bytes are not valid UTF-8. They must reach the server unconverted to match the file that
  // was put there under the same bytes.
  EXPECT_EQ(client_.Size("\x93\xfa\x96\x7b.txt").bytes, 5);
  EXPECT_EQ(client_.Size("absent.bin").error.kind, K::kRemoteRefused);
  // The file exists, but a name that climbs out of the folder is refused as a bad request; moving
  // up is left to ChangeDir, as in the next step.
  EXPECT_EQ(client_.Size("../top.txt").error.kind, K::kInvalidRequest);
  ASSERT_FALSE(client_.ChangeDir(".."));
  EXPECT_EQ(client_.Size("top.txt").bytes, 3);
  // An absolute path (the test server does not chroot: its root is a folder like any other).
  ASSERT_FALSE(client_.ChangeDir((server_->root() / "pub/files").string()));
  EXPECT_EQ(client_.Size("big.bin").bytes, static_cast<std::int64_t>(data_.size()));

  FtpTransfer got = client_.Get("absent.bin", {dir_ / "absent.bin"});
  EXPECT_EQ(got.error.kind, K::kRemoteRefused) << got.error.reason;
}

TEST_F(CurlFtpClientTest, ProgressCallbackAborts) {
  ASSERT_FALSE(client_.Connect(Login()));
  ASSERT_FALSE(client_.ChangeDir("pub/files"));
  FtpTransfer got =
      client_.Get("big.bin", {dir_ / "x.bin"}, [](std::int64_t, std::int64_t) { return false; });
  // A false from the callback is reported as an abort, which a caller can tell from a broken
  // transfer.
  EXPECT_EQ(got.error.kind, K::kAborted);
  // The session survives an aborted transfer.
  EXPECT_EQ(client_.Size("big.bin").bytes, static_cast<std::int64_t>(data_.size()));
}

// An ftp address works both as the target of an HTTP redirect and as the request's own URL. For
// the latter, Head gives the file size, 3 bytes for "top", as the content length.
TEST_F(CurlFtpClientTest, HttpRedirectToFtpIsFollowed) {
  test_support::HttpTestServer http;
  const std::string ftp_url = "ftp://127.0.0.1:" + std::to_string(server_->port()) + "/pub/top.txt";
  HttpRequest request;
  request.url = http.Url("/redirect?to=" + ftp_url);
  request.read_timeout = 10s;
  std::string notice;
  request.on_redirect = [&](const std::string& url) { notice = url; };
  CurlHttpClient http_client;
  HttpResult result = http_client.Get(request);
  ASSERT_TRUE(result.ok()) << result.error.reason;
  EXPECT_EQ(notice, ftp_url);
  EXPECT_EQ(result.response.body, "top");

  request.url = ftp_url;
  result = http_client.Head(request);
  ASSERT_TRUE(result.ok()) << result.error.reason;
  EXPECT_EQ(result.response.content_length, 3);
}

// Stands outside the fixture, so no vsftpd is started for it.
TEST(CurlFtpClientTimeOutTest, ReadTimeOutFiresWhenTheServerSaysNothing) {
  // The HTTP test server accepts the connection and waits for a request, so the FTP greeting
  // never comes. Its own read time-out (5 s) would close the connection with another error.
  test_support::HttpTestServer silent;
  FtpLogin login;
  login.host = "127.0.0.1";
  login.port = silent.port();
  login.read_timeout = 300ms;
  CurlFtpClient client;
  TransferError error = client.Connect(login);
  EXPECT_EQ(error.kind, K::kTimeout) << error.reason;
}

}  // namespace
}  // namespace platform
