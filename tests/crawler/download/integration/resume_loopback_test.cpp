// Resume workers against a real HTTP server and vsftpd on loopback.
#include <gtest/gtest.h>

#include "common/sj.h"
#include "crawler/download/integration/support/file_site_server.h"
#include "crawler/download/support/resume_fixture.h"
#include "platform/core/curl_ftp_client.h"
#include "platform/core/curl_http_client.h"
#include "platform/integration/support/vsftpd_server.h"
#include "support/file_bytes.h"
#include "support/file_size_limit.h"

namespace zarn {
namespace {

// A body whose every byte depends on its place, so that a misplaced piece shows.
std::string Original(std::size_t size) {
  std::string body(size, '\0');
  // The multiplier alone would repeat every 256 bytes; i / 251 breaks that: byte 0 is 0 and byte
  // 256 is 1. No value depends on the size, so a shorter body is always a prefix of a longer one.
  for (std::size_t i = 0; i < size; ++i) body[i] = static_cast<char>((i * 131 + i / 251) & 0xff);
  return body;
}

// Shared by the HTTP and the FTP resume tests. The factories are handed over by address in the
// constructor body, when the members they point to are already built.
class ResumeOverLoopback : public ResumeFixture {
 protected:
  ResumeOverLoopback() {
    settings().download_timeout = 3000;
    settings_.download_timeout_ms = 3000;
    UseFactories(&curl_, &ftp_);
  }
  // The GET requests the server saw for `path`, with their Range headers.
  std::vector<std::string> Ranges(const std::string& path) const {
    std::vector<std::string> ranges;
    for (const auto& entry : server_.Log()) {
      // Log order is kept and a GET without a Range header adds an empty string, so comparing the
      // whole vector also checks how many GETs were made.
      if (entry.method == "GET" && entry.target == path) ranges.push_back(entry.range);
    }
    return ranges;
  }

  test_support::FileSiteServer server_;
  platform::CurlHttpClientFactory curl_;
  platform::CurlFtpClientFactory ftp_;
};

TEST_F(ResumeOverLoopback, AFileCutMidBodyIsResumedToTheOriginalBytes) {
  const std::string body = Original(40000);
  server_.Put("cut.jpg", body);
  // This route cuts the first answer half-way, at 20,000 of 40,000 bytes, and serves the next one
  // in full, so one URL covers both the failure and the resume.
  AddCandidate(server_.Url("/once-cut/cut.jpg"));
  RunWorker(&curl_, &ftp_);
  ASSERT_EQ(resume_.size(), 1u);
  EXPECT_EQ(resume_.row(0).cells[kRsOnDisk], "20,000");
  const auto file = Target("jpg", "cut_40000.jpg");
  EXPECT_EQ(testing_support::ReadFile(Target("jpg", "cut_40000.jpg.part")), body.substr(0, 20000));
  EXPECT_FALSE(std::filesystem::exists(file));

  // ResumeAll only starts the work; the row and the files may be checked once ServeUntilResumed
  // has returned.
  commands_.ResumeAll();
  ASSERT_TRUE(ServeUntilResumed());
  EXPECT_EQ(ResumeState(0), "完了");
  EXPECT_EQ(resume_.row(0).cells[kRsOnDisk], "40,000");
  EXPECT_EQ(testing_support::ReadFile(file), body);
  EXPECT_FALSE(std::filesystem::exists(Target("jpg", "cut_40000.jpg.part")));
  // The first GET is the download worker's, without a range. The second starts at the count on
  // disk: bytes 0 to 19,999 are there, so it asks from 20,000.
  EXPECT_EQ(Ranges("/once-cut/cut.jpg"), (std::vector<std::string>{"", "bytes=20000-"}));
}

TEST_F(ResumeOverLoopback, AnAnswerWithoutSuccessChangesNothingOnDisk) {
  // Neither name is put on the server, which is what makes both requests end in a 404.
  const std::string body = Original(5000);
  // Fetched again from the start (at most 1,000 bytes on disk) or continued: a 404 cuts
  // neither.
  AddResumeRow("few.jpg", server_.Url("/f/few.jpg"), body, 800, "待機", false);
  testing_support::WriteFile(Target("jpg", "few.jpg.part"), body.substr(0, 800));
  AddResumeRow("more.jpg", server_.Url("/f/more.jpg"), body, 2000, "待機", false);
  testing_support::WriteFile(Target("jpg", "more.jpg.part"), body.substr(0, 2000));
  settings().threads = 2;
  commands_.ResumeAll();
  ASSERT_TRUE(ServeUntilResumed());
  EXPECT_EQ(ResumeState(0), "Error");
  EXPECT_EQ(ResumeState(1), "Error");
  // The row with 800 bytes is the delicate one: it starts over from byte 0, so emptying its file
  // before the answer is known to be good would lose them.
  EXPECT_EQ(testing_support::ReadFile(Target("jpg", "few.jpg.part")), body.substr(0, 800));
  EXPECT_EQ(testing_support::ReadFile(Target("jpg", "more.jpg.part")), body.substr(0, 2000));
}

TEST_F(ResumeOverLoopback, AtMostAThousandBytesAreFetchedAgainFromTheStart) {
  const std::string body = Original(5000);
  const struct {
    const char* name;
    std::int64_t on_disk;
    const char* route;
    const char* range;
  } cases[] = {
      {"k1000.jpg", 1000, "/f/", ""},
      {"k1001.jpg", 1001, "/f/", "bytes=1001-"},
      // A server that ignores the range sends the whole file, written from the start.
      {"ignored.jpg", 3000, "/norange/", "bytes=3000-"},
  };
  for (const auto& c : cases) {
    server_.Put(c.name, body);
    // Bytes that are not the file's: a refetch from the start must replace them all.
    std::string on_disk = body.substr(0, static_cast<std::size_t>(c.on_disk));
    // Only k1001.jpg keeps true bytes: its request starts at byte 1001, so the 1,001 before it
    // must already be right. The other two get '#' throughout, which shows up in the comparison if
    // any of it survives.
    if (c.on_disk <= 1000 || std::string(c.route) == "/norange/")
      on_disk.assign(on_disk.size(), '#');
    AddResumeRow(c.name, server_.Url(std::string(c.route) + c.name), body, c.on_disk);
    testing_support::WriteFile(Target("jpg", c.name), on_disk);
  }
  settings().threads = 3;
  commands_.ResumeAll();
  ASSERT_TRUE(ServeUntilResumed());
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    EXPECT_EQ(ResumeState(i), "完了") << c.name;
    // One GET per file: the server that ignores the range is not asked a second time, its full
    // answer is used as it is.
    EXPECT_EQ(Ranges(std::string(c.route) + c.name), (std::vector<std::string>{c.range})) << c.name;
    // EXPECT_TRUE on the comparison keeps a failure from printing two bodies of 5,000 binary
    // bytes.
    EXPECT_TRUE(testing_support::ReadFile(Target("jpg", c.name)) == body) << c.name;
  }
  EXPECT_EQ(state().FilesThisRun, 3);
}

TEST_F(ResumeOverLoopback, AServerThatCutsAgainOrChangedTheFileLeavesTheRowToResumeLater) {
  const std::string body = Original(8000);
  server_.Put("again.jpg", body);
  // The first 8,000 bytes equal those of the listed file, so only the length, 9,000 against 8,000,
  // gives the change away.
  server_.Put("changed.jpg", Original(9000));
  AddResumeRow("again.jpg", server_.Url("/cut/again.jpg"), body, 2000);
  AddResumeRow("changed.jpg", server_.Url("/f/changed.jpg"), body, 2000);
  AddResumeRow("gone.jpg", server_.Url("/f/gone.jpg"), body, 2000);
  settings().threads = 3;
  commands_.ResumeAll();
  ASSERT_TRUE(ServeUntilResumed());
  for (std::size_t row = 0; row < 3; ++row) EXPECT_EQ(ResumeState(row), "Error") << row;
  EXPECT_EQ(state().FilesThisRun, 0);
  // What came is on disk and listed, so the next resume continues from there.
  const std::string again = testing_support::ReadFile(Target("jpg", "again.jpg.part"));
  // How much arrives before the cut is left open. What must hold is that the listed count equals
  // the size of the file and that its bytes are a prefix of the original.
  EXPECT_EQ(resume_.row(0).cells[kRsOnDisk], common::FormatThousands(again.size()));
  EXPECT_EQ(again, body.substr(0, again.size()));
  EXPECT_EQ(testing_support::ReadFile(Target("jpg", "gone.jpg.part")), body.substr(0, 2000));
}

using testing_support::FileSizeLimit;

TEST_F(ResumeOverLoopback, AFullDiskLeavesTheRowTheBytesOnDiskAndTheList) {
  const std::string body = Original(40000);
  server_.Put("full.jpg", body);
  AddResumeRow("full.jpg", server_.Url("/f/full.jpg"), body, 5000);
  window_->StartUp();
  {
    // The limit holds for this block only. The window is shut down inside it, so whatever is
    // written at that point is under the same limit of 12,000 bytes per file.
    const FileSizeLimit limit(12000);
    commands_.ResumeAll();
    ASSERT_TRUE(ServeUntilResumed());
    window_->ShutDown();
  }
  EXPECT_EQ(ResumeState(0), "Error");
  const std::string kept = testing_support::ReadFile(Target("jpg", "full.jpg.part"));
  // The 5,000 bytes from before must survive; how many of the new ones were written before the
  // limit struck is not fixed here.
  EXPECT_GE(kept.size(), 5000u);
  EXPECT_EQ(kept, body.substr(0, kept.size()));
  EXPECT_EQ(resume_.row(0).cells[kRsOnDisk], common::FormatThousands(kept.size()));
  const std::string listed = testing_support::ReadFile(commands_.FilePath());
  // Name and full size stand side by side in the saved list, so the row is still there to be
  // resumed.
  EXPECT_NE(listed.find("\"full.jpg\",\"40000\""), std::string::npos) << listed;
  EXPECT_EQ(state().FilesThisRun, 0);
  // Told apart from other failures: the run and the window can say the disk is full.
  EXPECT_EQ(state().DiskFullFiles, 1);
  EXPECT_EQ(window_->Panels()[5],
            common::Sj("ディスクの空きがありません: ") + server_.Url("/f/full.jpg"));
}

class ResumeOverFtp : public ResumeOverLoopback {
 protected:
  void SetUp() override {
    // GTEST_SKIP returns from SetUp and gtest then leaves out the test body, so a machine without
    // vsftpd reports a skip, not a failure.
    if (test_support::VsftpdServer::Binary().empty()) GTEST_SKIP() << "vsftpd missing";
    settings().ftp_id = "anonymous";
    settings().ftp_password = "guest@example.com";
    settings().passive_ftp = true;
  }
  static std::string Url(const test_support::VsftpdServer& server, const std::string& path) {
    return "ftp://127.0.0.1:" + std::to_string(server.port()) + path;
  }
};

TEST_F(ResumeOverFtp, ContinuesFromTheBytesOnDiskByRestart) {
  test_support::VsftpdServer server;
  ASSERT_TRUE(server.started()) << server.failure();
  const std::string body = Original(30000);
  server.Put("pub/a.jpg", body);
  // The ".part" holds more than listed: it is cut back to the listed bytes first.
  AddResumeRow("a.jpg_FTP", Url(server, "/pub/a.jpg"), body, 12000, "待機", false);
  // The file is 12,004 bytes long. Appending the missing 18,000 without the cut would give 30,004
  // bytes with "junk" in the middle, and the comparison with the body would fail.
  testing_support::WriteFile(Target("jpg", "a.jpg_FTP.part"), body.substr(0, 12000) + "junk");
  commands_.ResumeAll();
  ASSERT_TRUE(ServeUntilResumed());
  EXPECT_EQ(ResumeState(0), "完了");
  EXPECT_EQ(resume_.row(0).cells[kRsOnDisk], "30,000");
  EXPECT_EQ(testing_support::ReadFile(Target("jpg", "a.jpg_FTP")), body);
  EXPECT_EQ(state().FilesThisRun, 1);
}

TEST_F(ResumeOverFtp, AServerWithoutRestartFetchesNothing) {
  // Without REST the transfer cannot begin at byte 12,000. The row then ends as "Error" with its
  // bytes untouched; it does not fall back to fetching the whole file.
  test_support::VsftpdServer server({.deny_rest = true});
  ASSERT_TRUE(server.started()) << server.failure();
  const std::string body = Original(30000);
  server.Put("pub/a.jpg", body);
  AddResumeRow("a.jpg_FTP", Url(server, "/pub/a.jpg"), body, 12000);
  commands_.ResumeAll();
  ASSERT_TRUE(ServeUntilResumed());
  EXPECT_EQ(ResumeState(0), "Error");
  EXPECT_EQ(testing_support::ReadFile(Target("jpg", "a.jpg_FTP.part")), body.substr(0, 12000));
}

}  // namespace
}  // namespace zarn
