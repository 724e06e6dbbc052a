/*
 * Checks how a folder tree becomes rows of the top list, first with FolderWalk alone and then
 * through the whole program on fakes. The walk tests build small trees in a temporary folder,
 * collect the entries through a callback and compare addresses and names. The fixture tests script
 * the answer of the folder dialog, run the list command and then pump the fake UI until the list
 * work has ended, since the rows arrive through its queue and not within the command.
 */
#include "browser/harvest/local_file_list.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "browser/core/command_ids.h"
#include "browser/harvest/folder_walk.h"
#include "browser/shell/support/model_fakes.h"
#include "common/file_io.h"
#include "common/sj.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace vorlane {
namespace {

namespace fs = std::filesystem;
using testing_fakes::HeadlessVorlane;
using testing_fakes::ModelFakes;

// The parent folders have to exist before the file can be written. One byte of content is enough,
// as the walk tests compare only names and addresses.
void Touch(const fs::path& path) {
  fs::create_directories(path.parent_path());
  testing_support::WriteFile(path, "x");
}

// The second argument is asked whether to stop and answers false, so the walk runs to its end. The
// entries are returned as soon as Walk comes back, so each must have been handed over by then.
std::vector<FoundEntry> WalkOf(const fs::path& root, const std::vector<std::string>& wanted) {
  std::vector<FoundEntry> found;
  FolderWalk walk(
      wanted, [] { return false; }, [&](FoundEntry e) { found.push_back(e); });
  walk.Walk(root);
  return found;
}

TEST(FolderWalkTest, TakesWantedTypesCaseIgnoredAndFoldersBeforeTheirContents) {
  testing_support::TempDir dir;
  const std::string root = dir.path().string() + "/";
  struct Case {
    const char* file;  // below the root
    bool listed;       // with the default types
  };
  const Case cases[] = {
      {"REPORT.PDF", true}, {"page.html", true}, {"photo.jepg", true},     {"photo.jpeg", false},
      {"a.tar.gz", false},  {"README", false},   {"sub/deep/n.txt", true},
  };
  for (const Case& c : cases) Touch(dir / c.file);
  const std::vector<std::string> wanted = common::ReadCommaText(kDefaultOkFiles);
  const std::vector<FoundEntry> found = WalkOf(dir.path(), wanted);

  for (const Case& c : cases) {
    const std::string url = root + c.file;
    const bool listed =
        std::any_of(found.begin(), found.end(), [&](const FoundEntry& e) { return e.url == url; });
    EXPECT_EQ(listed, c.listed) << c.file;
  }
  // Each folder row comes before the rows of what it holds; names as the list shows them.
  std::vector<std::string> order;
  for (const FoundEntry& e : found) {
    if (e.url.find("/sub/") != std::string::npos) order.push_back(e.file_name);
  }
  // A folder row shows only its own name after "++*D+", while a file below the root shows its path
  // from the root after "--*D-". So the row of deep is "++*D+deep/", but n.txt inside it is
  // "--*D-sub/deep/n.txt".
  EXPECT_EQ(order, (std::vector<std::string>{"++*D+sub/", "++*D+deep/", "--*D-sub/deep/n.txt"}));
  for (const FoundEntry& e : found) {
    // A file directly in the root carries no mark, only its name in the case it has on disk.
    if (e.url == root + "REPORT.PDF") {
      EXPECT_EQ(e.file_name, "REPORT.PDF");
    }
    if (e.url == root + "sub/") {
      EXPECT_EQ(e.file_name, "++*D+sub/");
    }
  }
  // A file without a type is listed once the types hold an empty entry; a.tar.gz for "gz".
  const std::vector<FoundEntry> other = WalkOf(dir.path(), {"", "gz"});
  std::vector<std::string> files;
  for (const FoundEntry& e : other) {
    // Folder rows come whatever types are wanted, so they are dropped before the files are
    // compared.
    if (!e.file_name.starts_with("++*")) files.push_back(e.file_name);
  }
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"README", "a.tar.gz"}));
}

TEST(FolderWalkTest, ALinkLoopIsListedButNotWalkedAgain) {
  testing_support::TempDir dir;
  Touch(dir / "a/x.txt");
  // The link points back at its own parent, so following it would give a/back/x.txt, then
  // a/back/back/x.txt and so on.
  fs::create_directory_symlink(dir / "a", dir / "a/back");
  const std::vector<FoundEntry> found = WalkOf(dir.path(), {"txt"});
  std::vector<std::string> names;
  for (const FoundEntry& e : found) names.push_back(e.file_name);
  // The order of entries within a folder is up to the file system. After sorting, "++*" comes
  // before "--*" because '+' is the lower byte.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"++*D+a/", "++*D+back/", "--*D-a/x.txt"}));
}

TEST(FolderWalkTest, AnUnreadableFolderAddsNothing) {
  if (::geteuid() == 0) GTEST_SKIP() << "the superuser reads every folder";
  testing_support::TempDir dir;
  Touch(dir / "locked/x.txt");
  fs::permissions(dir / "locked", fs::perms::none);
  const std::vector<FoundEntry> found = WalkOf(dir.path(), {"txt"});
  // The rights come back before the first assertion, which may leave the test early; otherwise the
  // temporary folder could not be emptied.
  fs::permissions(dir / "locked", fs::perms::owner_all);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].file_name, "++*D+locked/");
}

class LocalFileListTest : public ::testing::Test {
 protected:
  LocalFileListTest() { vorlane_.Start(); }

  std::vector<std::vector<std::string>> Rows() {
    std::vector<std::vector<std::string>> rows;
    const ListModel& top = vorlane_.model.Lists().top;
    for (std::size_t row = 0; row < top.RowCount(); ++row) rows.push_back(top.Row(row));
    return rows;
  }

  testing_support::TempDir home_;
  testing_support::TempDir files_;
  ModelFakes fakes_;
  // Built from fakes_ and home_, so it has to stay declared after both; it is then also destroyed
  // before them.
  HeadlessVorlane vorlane_{fakes_, home_.path()};
};

TEST_F(LocalFileListTest, AChosenFolderIsWalkedIntoTheTopListOnAWorker) {
  Touch(files_ / "sub/a.txt");
  const std::string root = files_.path().string() + "/";
  fakes_.dialogs.path_answers.push_back(files_.path());
  vorlane_.model.Commands().Execute(cmd::kLocalFilesList);
  ASSERT_TRUE(testing_fakes::PumpUntilListWorkEnded(vorlane_.model, fakes_.ui));

  using Row = std::vector<std::string>;
  EXPECT_EQ(Rows(),
            (std::vector<Row>{{"0", root + "sub/", "-", "-", "-", "0", "++*D+sub/"},
                              {"1", root + "sub/a.txt", "-", "-", "-", "0", "--*D-sub/a.txt"}}));
  // The finished list selects its first row, here the folder, and LevelDown below relies on that
  // selection.
  EXPECT_EQ(vorlane_.model.Lists().top.Selected(), 0u);
  EXPECT_EQ(vorlane_.model.UrlBox().Text(), root);
  EXPECT_EQ(vorlane_.model.CurrentSettings().harvest.local_start_folder, root);
  EXPECT_EQ(vorlane_.model.Navigation().CurrentLocalFolder(), root);
  ASSERT_FALSE(fakes_.dialogs.asked.empty());
  EXPECT_EQ(fakes_.dialogs.asked.back().caption, common::Sj("フォルダの選択"));

  // "DN" on the folder row lists that folder.
  vorlane_.model.Navigation().LevelDown();
  ASSERT_TRUE(testing_fakes::PumpUntilListWorkEnded(vorlane_.model, fakes_.ui));
  // The walk now starts in sub, so the same file is a direct child and loses its mark and path,
  // and the row ids start at 0 again.
  EXPECT_EQ(Rows(), (std::vector<Row>{{"0", root + "sub/a.txt", "-", "-", "-", "0", "a.txt"}}));
}

TEST_F(LocalFileListTest, AChosenFileOpensAndLeavesTheListAlone) {
  Touch(files_ / "page.html");
  vorlane_.model.TopFill().AddRow({.Url = "http://127.0.0.1/kept"});
  fakes_.dialogs.path_answers.push_back(files_ / "page.html");
  vorlane_.model.Commands().Execute(cmd::kLocalFilesList);
  EXPECT_EQ(fakes_.Navigations().back(), (files_ / "page.html").string());
  EXPECT_EQ(vorlane_.model.Lists().top.RowCount(), 1u);

  vorlane_.model.Commands().Execute(cmd::kLocalFilesList);  // cancelled: nothing happens
  EXPECT_EQ(vorlane_.model.Lists().top.RowCount(), 1u);
}

TEST_F(LocalFileListTest, ANewListStopsARunningWalkAndItsRowsStayOut) {
  for (int i = 0; i < 300; ++i) Touch(files_ / ("f" + std::to_string(i) + ".txt"));
  fakes_.dialogs.path_answers.push_back(files_.path());
  vorlane_.model.Commands().Execute(cmd::kLocalFilesList);
  // Waits for queued UI work without running it, so the new list begins while rows of the old walk
  // are still on their way.
  ASSERT_TRUE(fakes_.ui.WaitForPending(std::chrono::seconds(30)));  // the first rows wait
  vorlane_.model.TopFill().BeginList();
  ASSERT_TRUE(testing_fakes::PumpUntilListWorkEnded(vorlane_.model, fakes_.ui));
  // Whatever is still queued runs now; a late batch that ignored the new list would show up as
  // rows here.
  fakes_.ui.RunPending();
  EXPECT_TRUE(vorlane_.model.Lists().top.Empty());
}

}  // namespace
}  // namespace vorlane
