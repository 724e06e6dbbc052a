/*
 * Checks the tests made on a download folder before a run starts, and the preparation of the
 * program's own folders. CheckDownloadFolder classifies a folder against ProgramFolders, and
 * PassRunStartChecks turns a refusal into a message box and a false result. Both are driven on
 * real directories in a temporary folder, because the outcome depends on what exists on disk.
 */
#include "crawler/shell/run_start_check.h"

#include <gtest/gtest.h>

#include "common/file_io.h"
#include "common/sj.h"
#include "platform/fake/scripted_dialogs.h"
#include "support/temp_dir.h"

namespace zarn {
namespace {

class RunStartCheckTest : public ::testing::Test {
 protected:
  RunStartCheckTest() : folders_(dir_.path() / "zarn") {
    // The folders are created for real, so a refusal of Maindata or Searchdata cannot be mistaken
    // for a missing folder. ZARN beside zarn needs a file system that distinguishes letter case.
    for (const char* d : {"zarn/Maindata/Dictionary", "zarn/Searchdata", "zarn/Down", "ZARN"}) {
      std::filesystem::create_directories(dir_ / d);
    }
  }
  // Declared before folders_, whose initializer takes its path from here.
  testing_support::TempDir dir_;
  ProgramFolders folders_;
};

TEST_F(RunStartCheckTest, RefusesMissingProgramAndSystemFolders) {
  const std::string root = common::PathToCp932(dir_.path()) + "/";
  const struct {
    std::string folder;
    RunStartRefusal refusal;
  } cases[] = {
      {root + "zarn/Down/", RunStartRefusal::kNone},
      {root + "nowhere/", RunStartRefusal::kMissingFolder},
      {"", RunStartRefusal::kMissingFolder},
      {root + "zarn/", RunStartRefusal::kProgramFolder},
      {root + "zarn/Maindata/", RunStartRefusal::kSystemFolder},
      {root + "zarn/Searchdata/", RunStartRefusal::kSystemFolder},
      {root + "zarn/Maindata/Dictionary/", RunStartRefusal::kSystemFolder},
      // Without its final "/" it is still the program folder (files go inside it either
      // way); a folder differing only in letter case is another folder.
      {root + "zarn", RunStartRefusal::kProgramFolder},
      {root + "zarn/Searchdata", RunStartRefusal::kSystemFolder},
      {root + "ZARN/", RunStartRefusal::kNone},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CheckDownloadFolder(c.folder, folders_), c.refusal) << c.folder;
  }
}

TEST_F(RunStartCheckTest, RefusalIsAnInformationBoxWithOk) {
  platform::ScriptedDialogs dialogs;
  EXPECT_TRUE(PassRunStartChecks(folders_.down, folders_, dialogs));
  // A folder that passes must not bring up a box at all.
  EXPECT_TRUE(dialogs.asked.empty());

  const struct {
    std::string folder;
    // Written as a UTF-8 literal and passed through common::Sj before the comparison, because the
    // dialog receives its text in that encoding.
    const char* message;
  } cases[] = {
      {folders_.program + "gone/", "DL先フォルダが存在しません"},
      {folders_.program, "zarnrootフォルダをDL先フォルダにすることは出来ません"},
      {folders_.dictionary, "システムフォルダをDL先フォルダにすることは出来ません"},
  };
  for (const auto& c : cases) {
    // The list grows with each box, so it is emptied to let the size of 1 below count this case
    // alone.
    dialogs.asked.clear();
    EXPECT_FALSE(PassRunStartChecks(c.folder, folders_, dialogs));
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].text, common::Sj(c.message));
    EXPECT_EQ(dialogs.asked[0].kind, platform::MessageKind::kInformation);
    EXPECT_EQ(dialogs.asked[0].buttons, platform::DialogButtons::kOk);
  }
}

TEST(ProgramFoldersTest, FreshHomeGetsAnEmptyDownFolderOnlyOnce) {
  testing_support::TempDir dir;
  EXPECT_TRUE(PrepareFreshHome(dir.path()));
  EXPECT_TRUE(std::filesystem::is_directory(dir / "Down"));
  std::filesystem::remove(dir / "Down");
  // Now the home holds a settings file but no Down folder. The next call still succeeds, yet
  // leaves a deleted Down folder deleted.
  ASSERT_TRUE(common::WriteFileAtomic(dir / "zarn.ini", "[Setup]\r\n"));
  EXPECT_TRUE(PrepareFreshHome(dir.path()));
  EXPECT_FALSE(std::filesystem::exists(dir / "Down"));  // never made for an existing home

  ProgramFolders folders(dir.path());
  // Unlike Down, the data folders are made even though zarn.ini already exists, including the
  // nested Dictionary folder.
  EXPECT_TRUE(EnsureDataFolders(folders));
  EXPECT_TRUE(std::filesystem::is_directory(dir / "Maindata" / "Dictionary"));
  EXPECT_TRUE(std::filesystem::is_directory(dir / "Searchdata"));
}

}  // namespace
}  // namespace zarn
