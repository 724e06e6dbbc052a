// zarn --headless --resume, end to end: files cut off by the server or by a killed zarn are
// finished by the next run to the original bytes.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "common/file_io.h"
#include "crawler/download/integration/support/file_site_server.h"
#include "crawler/download/ui/support/zarn_process.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace zarn {
namespace {

using test_support::RunZarn;
using test_support::ZarnBinary;

// A body whose every byte depends on its place and on `seed`.
std::string Original(std::size_t size, int seed) {
  std::string body(size, '\0');
  for (std::size_t i = 0; i < size; ++i) {
    body[i] = static_cast<char>((i * 131 + i / 251 + static_cast<std::size_t>(seed) * 7) & 0xff);
  }
  return body;
}

// The photos (jpg) the files of the site were stored as, by name without the keyword prefix.
std::vector<std::pair<std::string, std::string>> Photos(const std::filesystem::path& down) {
  std::vector<std::pair<std::string, std::string>> photos;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(down)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".jpg") continue;
    photos.emplace_back(entry.path().filename().string(), testing_support::ReadFile(entry.path()));
  }
  std::sort(photos.begin(), photos.end());
  return photos;
}

class HeadlessResume : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(ZarnBinary())) GTEST_SKIP() << "zarn is not built";
    if (::geteuid() == 0) ::setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 1);
  }
  // A page linking `names` below `route`, each a photo of 60,000 bytes.
  void MakeSite(const std::string& route, const std::vector<std::string>& names) {
    std::string page = "<html><head><title>Site</title></head><body>";
    int seed = 0;
    for (const std::string& name : names) {
      site_.Put(name, Original(60000, ++seed));
      page += "<a href=\"" + route + name + "\">" + name + "</a> ";
    }
    site_.Put("index.html", page + "</body></html>");
  }
  void ExpectOriginals(const std::vector<std::string>& names) {
    const auto photos = Photos(down_.path());
    ASSERT_EQ(photos.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
      // The stored name ends with the document's name and its size.
      const std::string stem = names[i].substr(0, names[i].size() - 4) + "_60000.jpg";
      EXPECT_NE(photos[i].first.find(stem), std::string::npos) << photos[i].first;
      EXPECT_TRUE(photos[i].second == Original(60000, static_cast<int>(i) + 1)) << names[i];
    }
  }
  std::vector<std::string> Common() const {
    return {"--home", home_.path().string(), "--headless", "--threads", "3", "--tempo", "0",
            "--down", down_.path().string(), "--quiet"};
  }
  std::vector<std::string> With(std::vector<std::string> args,
                                const std::vector<std::string>& more) const {
    args.insert(args.end(), more.begin(), more.end());
    return args;
  }

  test_support::FileSiteServer site_;
  testing_support::TempDir home_;
  testing_support::TempDir down_;
};

TEST_F(HeadlessResume, FilesTheServerCutAreFinishedByTheNextRun) {
  const std::vector<std::string> names = {"a.jpg", "b.jpg", "c.jpg"};
  MakeSite("/once-cut/", names);
  const auto collect =
      RunZarn(With(Common(), {"--collect", site_.Url("/f/index.html")}), home_ / "collect.txt");
  ASSERT_EQ(collect.status, 0) << collect.err;
  EXPECT_NE(collect.err.find("エラー 3 件"), std::string::npos) << collect.err;
  const std::string listed = testing_support::ReadFile(home_ / "Cemetery.csv");
  for (const std::string& name : names) {
    EXPECT_NE(listed.find("\"" + name + "\",\"60000\""), std::string::npos) << listed;
  }

  const auto resumed = RunZarn(With(Common(), {"--resume"}), home_ / "resume.txt");
  ASSERT_EQ(resumed.status, 0) << resumed.err;
  EXPECT_NE(resumed.err.find("ファイル 3 件"), std::string::npos) << resumed.err;
  EXPECT_NE(resumed.err.find("エラー 0 件"), std::string::npos) << resumed.err;
  ExpectOriginals(names);
  // Each was continued, not fetched again.
  int ranges = 0;
  for (const auto& entry : site_.Log()) ranges += entry.range == "bytes=30000-";
  EXPECT_EQ(ranges, 3);
}

TEST_F(HeadlessResume, AfterAKillTheNextResumeFinishesEveryFileThatWasBeingFetched) {
  const std::vector<std::string> names = {"a.jpg", "b.jpg", "c.jpg"};
  MakeSite("/slow/", names);
  const auto err = home_ / "killed.txt";
  const pid_t pid =
      test_support::StartZarn(With(Common(), {"--collect", site_.Url("/f/index.html")}), err);
  ASSERT_GT(pid, 0);
  // Cemetery.csv is kept current while the run goes on: wait until it lists all three.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  bool listed = false;
  while (!listed && std::chrono::steady_clock::now() < deadline) {
    const std::string text = testing_support::ReadFile(home_ / "Cemetery.csv");
    listed = true;
    for (const std::string& name : names)
      listed &= text.find("\"" + name + "\"") != std::string::npos;
    if (!listed) std::this_thread::sleep_for(std::chrono::milliseconds(100));  // poll, bounded
  }
  ::kill(pid, SIGKILL);
  const auto killed = test_support::WaitForZarn(pid, err);
  ASSERT_TRUE(listed) << killed.err;
  EXPECT_EQ(killed.status, -1);
  site_.ReleaseStalls();

  const auto resumed = RunZarn(With(Common(), {"--resume"}), home_ / "resume.txt");
  ASSERT_EQ(resumed.status, 0) << resumed.err;
  EXPECT_NE(resumed.err.find("ファイル 3 件"), std::string::npos) << resumed.err;
  ExpectOriginals(names);
  // Done, the rows are written complete and left out of the next start's list.
  const auto again = RunZarn(With(Common(), {"--resume"}), home_ / "again.txt");
  EXPECT_NE(again.err.find("ファイル 0 件"), std::string::npos) << again.err;
}

// Fifteen chains on a slow site, killed with SIGKILL at several moments (a few seeds pick
// after how many started transfers): no file under its own name is ever short, and the next
// --resume finishes every file that had begun.
TEST_F(HeadlessResume, AFifteenChainRunKilledAtAnyMomentLosesNoFile) {
  constexpr int kFiles = 30;
  constexpr std::size_t kSize = 40000;
  std::string page = "<html><head><title>Slow</title></head><body>";
  std::vector<std::string> names;
  for (int i = 1; i <= kFiles; ++i) {
    const std::string name = "k" + std::to_string(100 + i) + ".jpg";
    names.push_back(name);
    site_.Put(name, Original(kSize, i));
    page += "<a href=\"/trickle/" + name + "\">" + name + "</a> ";
  }
  site_.Put("index.html", page + "</body></html>");
  auto gets = [&] {
    int count = 0;
    for (const auto& entry : site_.Log()) {
      count += entry.method == "GET" && entry.target.rfind("/trickle/", 0) == 0;
    }
    return count;
  };
  // The original of a stored file, by the document's name inside the stored name.
  auto original_of = [&](const std::string& stored) -> std::string {
    for (int i = 1; i <= kFiles; ++i) {
      const std::string stem = "k" + std::to_string(100 + i) + "_40000.jpg";
      if (stored.find(stem) != std::string::npos) return Original(kSize, i);
    }
    return {};
  };
  for (const unsigned seed : {1u, 2u, 3u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    testing_support::TempDir home;
    testing_support::TempDir down;
    const std::vector<std::string> args = {
        "--home", home.path().string(), "--headless", "--threads", "15", "--tempo", "0",
        "--down", down.path().string(), "--quiet"};
    std::mt19937 random(seed);
    const int started_before_kill = gets() + 1 + static_cast<int>(random() % 25);
    const auto err = home / "killed.txt";
    const pid_t pid =
        test_support::StartZarn(With(args, {"--collect", site_.Url("/f/index.html")}), err);
    ASSERT_GT(pid, 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // A file is begun once its ".part" is there (the journal lists it before): the kill comes
    // while at least one is being written.
    auto begun_now = [&] {
      std::set<std::string> found;
      std::error_code error;
      for (const auto& entry : std::filesystem::recursive_directory_iterator(down.path(), error)) {
        const std::string name = entry.path().filename().string();
        for (const std::string& document : names) {
          if (name.find(document.substr(0, 4) + "_40000.jpg") != std::string::npos) {
            found.insert(document);
          }
        }
      }
      return found;
    };
    auto writing = [&] {
      std::error_code error;
      for (const auto& entry : std::filesystem::recursive_directory_iterator(down.path(), error)) {
        if (entry.path().filename().string().ends_with(".part")) return true;
      }
      return false;
    };
    while ((gets() < started_before_kill || !writing()) &&
           std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));  // poll, bounded
    }
    ::kill(pid, SIGKILL);
    test_support::WaitForZarn(pid, err);
    const std::set<std::string> begun = begun_now();
    EXPECT_FALSE(begun.empty());
    // Right after the kill: a name without ".part" is always a whole file.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(down.path())) {
      const std::string name = entry.path().filename().string();
      if (!entry.is_regular_file() || name.size() < 5 || name.ends_with(".part")) continue;
      EXPECT_TRUE(testing_support::ReadFile(entry.path()) == original_of(name)) << name;
    }

    const auto resumed = RunZarn(With(args, {"--resume"}), home / "resume.txt");
    ASSERT_EQ(resumed.status, 0) << resumed.err;
    std::set<std::string> whole;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(down.path())) {
      if (!entry.is_regular_file()) continue;
      const std::string name = entry.path().filename().string();
      EXPECT_FALSE(name.ends_with(".part")) << name << " was left unfinished";
      if (name.ends_with(".part")) continue;
      EXPECT_TRUE(testing_support::ReadFile(entry.path()) == original_of(name)) << name;
      for (const std::string& document : names) {
        const std::string stem = document.substr(0, 4) + "_40000.jpg";
        if (name.find(stem) != std::string::npos) whole.insert(document);
      }
    }
    for (const std::string& document : begun) {
      EXPECT_TRUE(whole.count(document)) << document << " was begun and not finished";
    }
  }
}

}  // namespace
}  // namespace zarn
