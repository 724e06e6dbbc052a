// The download worker's files on disk: a ".part" while a file is written, renamed once whole;
// the journal line before the first byte; one writer per name; no write through a link.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "common/sj.h"
#include "crawler/download/download_journal.h"
#include "crawler/download/support/download_fixture.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace zarn {
namespace {

using platform::FakeHttpAnswer;

FakeHttpAnswer Body(const std::string& bytes) {
  FakeHttpAnswer answer;
  answer.body = bytes;
  answer.content_type = "image/jpeg";
  return answer;
}

class PartFileWorker : public DownloadFixture {
 protected:
  // Runs a worker on its own thread; the test serves its main-thread steps with ServeUntil.
  struct Running {
    DownloadWorker worker;
    platform::BackgroundTask task;
    Running(PartFileWorker& t, const DownloadWorkerSettings& settings)
        : worker(t.ui_, t.steps_, t.state(), t.fake_http_, t.no_ftp_),
          task("download",
               [this, &settings](const platform::StopToken& stop) { worker.Run(settings, stop); }) {
    }
  };
  std::string Journal() const { return testing_support::ReadFile(Home(kJournalFileName)); }
};

TEST_F(PartFileWorker, AFileIsJournalledAndWrittenUnderItsPartNameUntilWhole) {
  FakeHttpAnswer held = Body(std::string(2000, 'j'));
  held.hold = true;
  held.hold_get_only = true;
  script_->Answer("http://h.test/j.jpg", held);
  AddCandidate("http://h.test/j.jpg");
  Running running(*this, settings_);
  // Its headers came, its body not yet.
  ASSERT_TRUE(
      ServeUntil([&] { return std::filesystem::exists(Target("jpg", "j_2000.jpg.part")); }));
  // Before the first byte: listed in the journal, its ".part" made, no file under its name.
  const std::string path = common::PathToCp932(Target("jpg", "j_2000.jpg"));
  EXPECT_NE(Journal().find("\"j.jpg\",\"2000\",\"http://h.test/j.jpg\",\"10:20:30\",\"" + path +
                           "\",\"0\"\r\n"),
            std::string::npos)
      << Journal();
  EXPECT_TRUE(std::filesystem::exists(Target("jpg", "j_2000.jpg.part")));
  EXPECT_FALSE(std::filesystem::exists(Target("jpg", "j_2000.jpg")));
  script_->Release();
  ASSERT_TRUE(ServeUntil([&] { return running.task.Ended(); }));
  EXPECT_EQ(RowState("j.jpg"), "完了");
  EXPECT_EQ(testing_support::ReadFile(Target("jpg", "j_2000.jpg")), std::string(2000, 'j'));
  EXPECT_FALSE(std::filesystem::exists(Target("jpg", "j_2000.jpg.part")));
}

TEST_F(PartFileWorker, APartLeftByAnEarlierRunIsFetchedAgainAndOneBeingWrittenIsPassed) {
  std::filesystem::create_directories(Target("jpg", ""));
  // Left by a killed run: a later collect never counts it as there.
  testing_support::WriteFile(Target("jpg", "left_1500.jpg.part"), "half");
  // Written right now by another writer (another zarn): its lock says so.
  testing_support::WriteFile(Target("jpg", "busy_1500.jpg.part"), "other writer");
  const int other = ::open(Target("jpg", "busy_1500.jpg.part").c_str(), O_WRONLY | O_CLOEXEC);
  ASSERT_GE(other, 0);
  ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
  script_->Answer("http://h.test/left.jpg", Body(std::string(1500, 'l')));
  script_->Answer("http://h.test/busy.jpg", Body(std::string(1500, 'b')));
  AddCandidate("http://h.test/left.jpg");
  AddCandidate("http://h.test/busy.jpg");
  RunWorker();
  ::close(other);
  EXPECT_EQ(RowState("left.jpg"), "完了");
  EXPECT_EQ(testing_support::ReadFile(Target("jpg", "left_1500.jpg")), std::string(1500, 'l'));
  EXPECT_FALSE(std::filesystem::exists(Target("jpg", "left_1500.jpg.part")));
  EXPECT_EQ(RowState("busy.jpg"), "Pass");
  EXPECT_EQ(testing_support::ReadFile(Target("jpg", "busy_1500.jpg.part")), "other writer");
  EXPECT_FALSE(std::filesystem::exists(Target("jpg", "busy_1500.jpg")));
}

TEST_F(PartFileWorker, TwoChainsNeverWriteOneName) {
  // /a/same.jpg and /b/same.jpg have one name and size: while one chain writes it, the other
  // passes it.
  FakeHttpAnswer held = Body(std::string(3000, 'a'));
  held.hold = true;
  held.hold_get_only = true;
  script_->Answer("http://h.test/a/same.jpg", held);
  script_->Answer("http://h.test/b/same.jpg", Body(std::string(3000, 'b')));
  AddCandidate("http://h.test/a/same.jpg");
  Running first(*this, settings_);
  ASSERT_TRUE(
      ServeUntil([&] { return std::filesystem::exists(Target("jpg", "same_3000.jpg.part")); }));
  AddCandidate("http://h.test/b/same.jpg");
  {
    Running second(*this, settings_);
    ASSERT_TRUE(ServeUntil([&] { return second.task.Ended(); }));
  }
  script_->Release();
  ASSERT_TRUE(ServeUntil([&] { return first.task.Ended(); }));
  ASSERT_EQ(list_.size(), 2u);
  EXPECT_EQ(common::Cp932ToUtf8(list_.row(0).cells[kDlState]), "完了");
  EXPECT_EQ(common::Cp932ToUtf8(list_.row(1).cells[kDlState]), "Pass");
  EXPECT_EQ(testing_support::ReadFile(Target("jpg", "same_3000.jpg")), std::string(3000, 'a'));
  EXPECT_EQ(state().FilesThisRun, 1);
}

TEST_F(PartFileWorker, NoWriteLeavesTheDownloadFolderThroughALink) {
  testing_support::TempDir outside;
  // The type folder of one keyword and the keyword folder of another lead outside.
  std::filesystem::create_directories(Home("Down") / "kw");
  std::filesystem::create_directory_symlink(outside.path(), Home("Down") / "kw" / "jpg");
  std::filesystem::create_directory_symlink(outside.path(), Home("Down") / "linked");
  script_->Answer("http://h.test/in.jpg", Body(std::string(1500, 'i')));
  AddCandidate("http://h.test/in.jpg");
  RunWorker();
  settings_.folder_keyword = "linked";
  state().CandidateList.push_back("http://h.test/in.jpg");
  script_->Answer("http://h.test/in.jpg", Body(std::string(1600, 'i')));
  RunWorker();
  EXPECT_TRUE(std::filesystem::is_empty(outside.path()));
  ASSERT_EQ(list_.size(), 2u);
  for (const ReportRow& row : list_.rows()) {
    EXPECT_EQ(common::Cp932ToUtf8(row.cells[kDlState]), "Error");
  }
  EXPECT_EQ(state().FilesThisRun, 0);
}

TEST_F(PartFileWorker, ADownloadFolderWithoutItsFinalSeparatorHoldsTheFiles) {
  std::string folder = settings_.download_folder;
  while (!folder.empty() && folder.back() == '/') folder.pop_back();
  settings_.download_folder = folder;
  script_->Answer("http://h.test/s.jpg", Body(std::string(1500, 's')));
  AddCandidate("http://h.test/s.jpg");
  RunWorker();
  EXPECT_EQ(RowState("s.jpg"), "完了");
  EXPECT_EQ(testing_support::ReadFile(Target("jpg", "s_1500.jpg")), std::string(1500, 's'));
  EXPECT_FALSE(std::filesystem::exists(Home("Downkw")));
}

}  // namespace
}  // namespace zarn
