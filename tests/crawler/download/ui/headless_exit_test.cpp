// zarn --headless, end to end: how a run that could not do its job ends, signals, what it
// leaves in zarn.ini, and that it runs without a web engine.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "crawler/download/integration/support/file_site_server.h"
#include "crawler/download/ui/support/zarn_process.h"
#include "platform/integration/support/loopback_ports.h"
#include "support/file_bytes.h"
#include "support/file_size_limit.h"
#include "support/temp_dir.h"

namespace zarn {
namespace {

using namespace std::chrono_literals;
using test_support::ChildrenOf;
using test_support::Finished;
using test_support::RunZarn;
using test_support::StartZarn;
using test_support::WaitForZarn;
using test_support::ZarnBinary;

// The lines a run wrote on standard error, its progress lines left out.
std::vector<std::string> SaidLines(const std::string& err) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < err.size()) {
    std::size_t end = err.find('\n', start);
    if (end == std::string::npos) end = err.size();
    const std::string line = err.substr(start, end - start);
    if (!line.empty() && !line.starts_with("処理 ")) lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

class HeadlessExit : public testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(ZarnBinary())) GTEST_SKIP() << "zarn is not built";
  }
  std::vector<std::string> Args(std::vector<std::string> run) const {
    std::vector<std::string> args = {"--home", home_.path().string(), "--headless", "--tempo", "0",
                                     "--down", down_.path().string()};
    args.insert(args.end(), run.begin(), run.end());
    return args;
  }
  std::filesystem::path Err() const { return home_ / "stderr.txt"; }

  test_support::FileSiteServer site_;
  testing_support::TempDir home_;
  testing_support::TempDir down_;
};

// Each run that could not do its job ends with its code and says why in one line, before the
// summary.
TEST_F(HeadlessExit, ARunThatCouldNotDoItsJobSaysWhyAndEndsWithItsCode) {
  const test_support::ClosedLoopbackPort refusing;
  const std::string closed = refusing.Url("/");
  struct Case {
    std::vector<std::string> run;
    int code;
    std::string says;
  };
  for (const Case& c : {
           Case{{"--collect", "not a url"}, 4, "アドレスとして読めません"},
           Case{{"--collect", closed}, 4, "接続できません"},
           Case{{"--collect", site_.Url("/status/404/index.html")}, 4, "サーバーの応答 404"},
           // Slot 6 and the ones after it are empty in a fresh zarn_ser.ini.
           Case{{"--keyword", "春", "--engine", "6"}, 4, "検索アドレスがありません"},
       }) {
    const Finished run = RunZarn(Args(c.run), Err());
    EXPECT_EQ(run.status, c.code) << c.run[1] << "\n" << run.err;
    const std::vector<std::string> said = SaidLines(run.err);
    ASSERT_FALSE(said.empty()) << c.run[1];
    EXPECT_NE(said[0].find(c.says), std::string::npos) << run.err;
    EXPECT_LE(said.size(), 2u) << run.err;
  }
}

TEST_F(HeadlessExit, AFolderThatCannotBeWrittenAndAFullDiskEndWithFive) {
  site_.Put("a.jpg", std::string(30000, 'a'));
  site_.Put("index.html", "<html><head><title>T</title></head><body><a href=\"a.jpg\">a</a>");
  // Root writes into any folder; a folder of the process table takes no new folder from it.
  std::filesystem::path read_only = home_ / "read-only";
  std::filesystem::create_directory(read_only);
  ::chmod(read_only.c_str(), 0555);
  if (::geteuid() == 0) read_only = "/proc/1";
  Finished run = RunZarn({"--home", home_.path().string(), "--headless", "--collect",
                          site_.Url("/f/index.html"), "--down", read_only.string()},
                         Err());
  EXPECT_EQ(run.status, 5) << run.err;
  EXPECT_NE(run.err.find("書き込めません"), std::string::npos) << run.err;

  // A disk full after 20,000 bytes of a file, as the writer sees it.
  {
    // Limits rlimits inherit: the zarn started meanwhile writes no file past 20,000 bytes.
    testing_support::FileSizeLimit limit(20000);
    const pid_t pid = StartZarn(Args({"--collect", site_.Url("/f/index.html")}), Err());
    run = WaitForZarn(pid, Err());
  }
  EXPECT_EQ(run.status, 5) << run.err;
  EXPECT_NE(run.err.find("ディスクがいっぱい"), std::string::npos) << run.err;
}

// A run stuck on a page that never comes, or in the middle of its downloads, ends within 10 s
// of SIGINT or SIGTERM with 128 + the signal, its resume list written; and no web engine runs
// at any moment.
TEST_F(HeadlessExit, SignalsEndARunInEveryStateWithItsRecordsWritten) {
  site_.Put("index.html", "<html><head><title>T</title></head><body><a href=\"big.jpg\">b</a>");
  site_.Put("big.jpg", std::string(200000, 'b'));
  struct Case {
    std::string page;
    std::string waits_for;
    int signal;
  };
  for (const Case& c : {Case{"/stall/index.html", "/stall/index.html", SIGINT},
                        Case{"/f/index.html", "/f/index.html", SIGTERM}}) {
    const pid_t pid = StartZarn(Args({"--collect", site_.Url(c.page)}), Err());
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(site_.WaitForRequest(c.waits_for, 30s));
    for (const std::string& child : ChildrenOf(pid)) {
      EXPECT_EQ(child.find("QtWebEngine"), std::string::npos) << child;
    }
    ::kill(pid, c.signal);
    const Finished run = WaitForZarn(pid, Err(), 10s);
    EXPECT_EQ(run.status, 128 + c.signal) << run.err;
    EXPECT_NE(run.err.find(c.signal == SIGINT ? "SIGINT" : "SIGTERM"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(home_ / "zarn.ini"));
  }
  site_.ReleaseStalls();
}

// The overrides of a run are never saved; its results are.
TEST_F(HeadlessExit, ARunLeavesOnlyItsResultsInZarnIni) {
  site_.Put("a.jpg", std::string(30000, 'a'));
  site_.Put("index.html", "<html><head><title>T</title></head><body><a href=\"a.jpg\">a</a>");
  const Finished run =
      RunZarn(Args({"--collect", site_.Url("/f/index.html"), "--threads", "15", "--name", "ミナ",
                    "--types", "jpg,webp", "--proxy", "127.0.0.1:1", "--min-size", "jpg=1"}),
              Err());
  // The proxy refuses: nothing is fetched, and nothing is saved but what the run produced.
  EXPECT_EQ(run.status, 4) << run.err;
  const std::string ini = testing_support::ReadFile(home_ / "zarn.ini");
  EXPECT_NE(ini.find("Thd=10"), std::string::npos) << ini;
  EXPECT_NE(ini.find("Tempo=600"), std::string::npos) << ini;
  EXPECT_NE(ini.find("User_name=\r\n"), std::string::npos) << ini;
  EXPECT_NE(ini.find("proxy_fg=0"), std::string::npos) << ini;
  EXPECT_NE(ini.find("Lim=10000"), std::string::npos) << ini;
  EXPECT_EQ(ini.find("webp"), std::string::npos) << ini;
  EXPECT_EQ(ini.find(down_.path().string()), std::string::npos) << ini;
  // The address the run was sent to is in the address history.
  EXPECT_NE(ini.find(site_.Url("/f/index.html")), std::string::npos) << ini;
}

}  // namespace
}  // namespace zarn
