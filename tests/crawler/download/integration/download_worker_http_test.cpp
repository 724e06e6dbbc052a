// The download worker against a real HTTP server and a real HTTP proxy on loopback.
#include <gtest/gtest.h>

#include "common/sj.h"
#include "crawler/download/integration/support/file_site_server.h"
#include "crawler/download/integration/support/tinyproxy_server.h"
#include "crawler/download/support/download_fixture.h"
#include "platform/background_task.h"
#include "platform/core/curl_ftp_client.h"
#include "platform/core/curl_http_client.h"
#include "support/file_bytes.h"
#include "support/file_size_limit.h"

namespace zarn {
namespace {

// Replaces the scripted clients with curl ones, so requests, redirects and time-outs really cross
// the loopback.
class DownloadOverHttp : public DownloadFixture {
 protected:
  // Kept short, because the stalled route ends only when this time is up.
  DownloadOverHttp() { settings_.download_timeout_ms = 2000; }

  // The worker gets pointers to the factories; as members they last for the whole test.
  void Run() { RunWorker(&curl_, &ftp_); }
  std::string Stored(const std::string& name) const {
    return testing_support::ReadFile(Target("jpg", name));
  }

  test_support::FileSiteServer server_;
  platform::CurlHttpClientFactory curl_;
  platform::CurlFtpClientFactory ftp_;
};

// Each route misbehaves in its own way; the worker goes on with the next file after each.
TEST_F(DownloadOverHttp, EveryFileEndsInItsStateAndTheFailedOnesWaitForResume) {
  const std::string body(3000, 'b');
  for (const char* name : {"ok.jpg", "moved.jpg", "cut.jpg", "grow.jpg", "stall.jpg"}) {
    server_.Put(name, body);
  }
  const struct {
    std::string path;
    const char* document;
    const char* state;
    bool resumed;
  } cases[] = {
      {"/f/ok.jpg", "ok.jpg", "完了", false},
      {"/moved/moved.jpg", "moved.jpg", "完了", false},
      // The GET's own length names the file, whatever a HEAD would have said.
      {"/grow/grow.jpg", "grow.jpg", "完了", false},
      {"/f/missing.jpg", "missing.jpg", "Error", true},
      {"/status/500/broken.jpg", "broken.jpg", "Error", true},
      {"/cut/cut.jpg", "cut.jpg", "Error", true},
      {"/stall/stall.jpg", "stall.jpg", "Error", true},
  };
  for (const auto& c : cases) AddCandidate(server_.Url(c.path));
  Run();
  server_.ReleaseStalls();

  std::size_t resumed = 0;
  for (const auto& c : cases) {
    EXPECT_EQ(RowState(c.document), c.state) << c.path;
    bool listed = false;
    for (const ReportRow& row : resume_.rows()) listed |= row.cells[kRsName] == c.document;
    EXPECT_EQ(listed, c.resumed) << c.path;
    resumed += c.resumed;
  }
  EXPECT_EQ(resume_.size(), resumed);
  EXPECT_EQ(Stored("ok_3000.jpg"), body);
  EXPECT_EQ(Stored("moved_3000.jpg"), body);
  // A cut transfer keeps what arrived, under its ".part" name, for the resume list to continue.
  EXPECT_EQ(Stored("cut_3000.jpg.part"), body.substr(0, 1500));
  EXPECT_FALSE(std::filesystem::exists(Target("jpg", "cut_3000.jpg")));
  EXPECT_EQ(Stored("grow_3500.jpg"), body + std::string(500, 'g'));
  EXPECT_EQ(state().FilesThisRun, 3);
  EXPECT_EQ(state().DiskFullFiles, 0);
}

TEST_F(DownloadOverHttp, AFullDiskIsAnErrorToldApartAndKeepsWhatWasWritten) {
  const std::string body(40000, 'f');
  server_.Put("full.jpg", body);
  AddCandidate(server_.Url("/f/full.jpg"));
  {
    const testing_support::FileSizeLimit limit(12000);
    Run();
  }
  EXPECT_EQ(RowState("full.jpg"), "Error");
  EXPECT_EQ(Stored("full_40000.jpg.part"), body.substr(0, 12000));
  EXPECT_FALSE(std::filesystem::exists(Target("jpg", "full_40000.jpg")));
  ASSERT_EQ(resume_.size(), 1u);
  EXPECT_EQ(state().DiskFullFiles, 1);
  EXPECT_EQ(window_->Panels()[5],
            common::Sj("ディスクの空きがありません: ") + server_.Url("/f/full.jpg"));
}

TEST_F(DownloadOverHttp, ADownloadFolderRemovedDuringTheRunIsNeverMadeAgain) {
  server_.Put("late.jpg", std::string(3000, 'l'));
  AddCandidate(server_.Url("/stall/late.jpg"));
  DownloadWorker worker(ui_, steps_, state(), curl_, ftp_);
  settings_.download_timeout_ms = 5000;
  platform::BackgroundTask task(
      "download", [&](const platform::StopToken& stop) { worker.Run(settings_, stop); });
  ASSERT_TRUE(ServeUntil([&] { return !server_.Log().empty(); }));
  std::filesystem::remove_all(Home("Down"));
  server_.ReleaseStalls();
  ASSERT_TRUE(ServeUntil([&] { return task.Ended(); }));
  EXPECT_EQ(RowState("late.jpg"), "Error");
  EXPECT_FALSE(std::filesystem::exists(Home("Down")));
  EXPECT_EQ(state().DiskFullFiles, 1);
  EXPECT_EQ(window_->Panels()[5],
            common::Sj("保存フォルダに書き込めません: ") + server_.Url("/stall/late.jpg"));
}

TEST_F(DownloadOverHttp, AsksOneGetWithTheRefererAndUserAgent) {
  server_.Put("a.jpg", std::string(2000, 'a'));
  AddCandidate(server_.Url("/f/a.jpg") + ",Title-");
  Run();
  const auto log = server_.Log();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].method, "GET");
  for (const auto& entry : log) {
    EXPECT_EQ(entry.referer, "http://127.0.0.1/index.html");
    EXPECT_EQ(entry.user_agent, "TestAgent/1.0");
  }
  EXPECT_EQ(Stored("Title-a_2000.jpg"), std::string(2000, 'a'));
}

TEST_F(DownloadOverHttp, GoesThroughTheProxyItWasGiven) {
  test_support::TinyproxyServer proxy;
  if (test_support::TinyproxyServer::Binary().empty()) GTEST_SKIP() << "tinyproxy missing";
  ASSERT_TRUE(proxy.started());
  server_.Put("p.jpg", std::string(1200, 'p'));
  settings_.proxy = {"127.0.0.1", std::to_string(proxy.port())};
  AddCandidate(server_.Url("/f/p.jpg"));
  Run();
  EXPECT_EQ(RowState("p.jpg"), "完了");
  EXPECT_EQ(Stored("p_1200.jpg"), std::string(1200, 'p'));
  const std::string log = proxy.LogText();
  EXPECT_NE(log.find("GET " + server_.Url("/f/p.jpg")), std::string::npos) << log;
}

// A file the headers of its GET rule out is passed there: nothing is written, and a body too
// long to be worth reading is not read (these bodies stall half-way, which a read would wait
// out until the time-out and end as "Error").
TEST_F(DownloadOverHttp, AFileItsHeadersRuleOutEndsThereWithoutAFile) {
  settings_.min_sizes[0] = 150000;
  settings_.max_size_bytes = 250000;
  server_.Put("below.jpg", std::string(100000, 's'));  // under the minimum
  server_.Put("huge.jpg", std::string(300000, 'h'));   // over the largest size
  server_.Put("unsized.jpg", std::string(200000, 'u'));
  server_.Put("small.jpg", std::string(500, 't'));  // under the minimum, read and dropped
  server_.Put("ok.jpg", std::string(200000, 'k'));
  const struct {
    std::string path;
    const char* document;
    const char* state;
  } cases[] = {
      {"/slow/below.jpg", "below.jpg", "Pass"},        {"/slow/huge.jpg", "huge.jpg", "Pass"},
      {"/norange/unsized.jpg", "unsized.jpg", "Pass"},  // no length, as without a HEAD's
      {"/f/small.jpg", "small.jpg", "Pass"},           {"/f/ok.jpg", "ok.jpg", "完了"},
  };
  for (const auto& c : cases) AddCandidate(server_.Url(c.path));
  Run();
  for (const auto& c : cases) EXPECT_EQ(RowState(c.document), c.state) << c.path;
  std::vector<std::string> on_disk;
  for (const auto& entry : std::filesystem::directory_iterator(Target("jpg", ""))) {
    on_disk.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(on_disk, std::vector<std::string>{"ok_200000.jpg"});
  const auto log = server_.Log();
  ASSERT_EQ(log.size(), std::size(cases));
  for (const auto& entry : log) EXPECT_EQ(entry.method, "GET") << entry.target;
  EXPECT_TRUE(resume_.empty());
}

}  // namespace
}  // namespace zarn
