// The download worker against a real FTP server on loopback.
#include <gtest/gtest.h>

#include "crawler/download/support/download_fixture.h"
#include "platform/core/curl_ftp_client.h"
#include "platform/core/curl_http_client.h"
#include "platform/integration/support/vsftpd_server.h"
#include "support/file_bytes.h"

namespace zarn {
namespace {

class DownloadOverFtp : public DownloadFixture {
 protected:
  void SetUp() override {
    if (test_support::VsftpdServer::Binary().empty()) GTEST_SKIP() << "vsftpd missing";
    settings().ftp_id = "anonymous";
    settings().ftp_password = "guest@example.com";
    settings().passive_ftp = true;
  }
  std::string Url(const test_support::VsftpdServer& server, const std::string& path) const {
    return "ftp://127.0.0.1:" + std::to_string(server.port()) + path;
  }
  void Run() { RunWorker(&curl_, &ftp_); }

  platform::CurlHttpClientFactory curl_;
  platform::CurlFtpClientFactory ftp_;
};

TEST_F(DownloadOverFtp, FetchesWantedFilesAndPassesTheRest) {
  test_support::VsftpdServer server;
  ASSERT_TRUE(server.started()) << server.failure();
  server.Put("pub/a.jpg", std::string(2500, 'f'));
  server.Put("pub/tiny.jpg", std::string(10, 't'));
  // The check box of a type does not count for FTP: type 1 unchecked still collects jpg.
  settings_.collect[0] = false;
  AddCandidate(Url(server, "/pub/a.jpg") + ",Ftp-");
  AddCandidate(Url(server, "/pub/tiny.jpg"));
  AddCandidate(Url(server, "/pub/missing.jpg"));
  Run();
  EXPECT_EQ(RowState("a.jpg_FTP"), "完了");
  EXPECT_EQ(testing_support::ReadFile(Target("jpg", "Ftp-a_2500.jpg")), std::string(2500, 'f'));
  EXPECT_EQ(RowState("tiny.jpg_FTP"), "Pass");
  // A size the server cannot tell ends the file: its row becomes "Error", nothing to resume.
  EXPECT_EQ(RowState("missing.jpg_FTP"), "Error");
  EXPECT_TRUE(resume_.empty());
  EXPECT_EQ(state().FilesThisRun, 1);
}

TEST_F(DownloadOverFtp, AServerRefusingSizeFetchesNothing) {
  test_support::VsftpdServer server({.deny_size = true});
  ASSERT_TRUE(server.started()) << server.failure();
  server.Put("pub/a.jpg", std::string(2500, 'f'));
  AddCandidate(Url(server, "/pub/a.jpg"));
  Run();
  EXPECT_EQ(RowState("a.jpg_FTP"), "Error");
  EXPECT_FALSE(std::filesystem::exists(Home("Down") / "kw" / "jpg"));
}

TEST_F(DownloadOverFtp, AnUnreachableServerLeavesNoRow) {
  AddCandidate("ftp://127.0.0.1:1/pub/a.jpg");
  Run();
  EXPECT_TRUE(list_.empty());
}

}  // namespace
}  // namespace zarn
