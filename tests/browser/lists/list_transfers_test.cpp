/*
 * Runs the list commands on a headless model and checks how rows move from the Mid and Btm lists
 * into the Top list, and how Top rows are cleared or deleted. The fixture starts the model and
 * fills the two source lists; each test fills the Top list through TopListFill, sets the
 * selections and executes commands from the command table. The results are read back from the
 * lists, the enabled state of the commands, the recorded dialogs and the files on disk.
 */
#include "browser/lists/list_transfers.h"

#include <gtest/gtest.h>

#include "browser/core/command_ids.h"
#include "browser/shell/support/model_fakes.h"
#include "browser/sources/favorites_folder.h"
#include "common/sj.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace vorlane {
namespace {

using testing_fakes::HeadlessVorlane;
using testing_fakes::ModelFakes;
using testing_support::WriteFile;

class ListTransfersTest : public ::testing::Test {
 protected:
  // Every source row has the id "0", so a correct number in the Top list can only come from the
  // transfer. Btm rows have one more cell than Mid rows, which puts their address third instead of
  // second.
  ListTransfersTest() {
    vorlane_.Start();
    for (const char* u : {"m0", "m1", "m2"}) Lists().mid.Append({"0", u, std::string("T") + u});
    for (const char* u : {"b0", "b1"}) Lists().btm.Append({"0", "ex", u, std::string("T") + u});
  }
  CommandTable& Commands() { return vorlane_.model.Commands(); }
  UrlLists& Lists() { return vorlane_.model.Lists(); }
  // BeginList drops the rows of an earlier fill, so this can be called once per case. Without
  // titles, each row is named by its address.
  void FillTop(const std::vector<std::string>& urls, const std::vector<std::string>& titles) {
    TopListFill& fill = vorlane_.model.TopFill();
    fill.BeginList();
    for (std::size_t i = 0; i < urls.size(); ++i)
      fill.AddRow({.Url = urls[i], .FileName = titles.empty() ? urls[i] : titles[i]});
    fill.EndList();
  }
  std::vector<std::string> TopUrls() {
    std::vector<std::string> urls;
    for (std::size_t i = 0; i < Lists().top.RowCount(); ++i)
      urls.push_back(Lists().top.Cell(i, kTopUrl));
    return urls;
  }
  // Enables the command first, so that a test reaches the command's own work whatever enabled
  // state the lists left behind. Tests about that state must ask Enabled without going through
  // here.
  bool Run(std::string_view command) {
    Commands().SetEnabled(command, true);
    return Commands().Execute(command);
  }

  // The order matters: vorlane_ is built from the folder and the fakes, and being declared last it
  // is destroyed first, while both still exist.
  testing_support::TempDir home_;
  ModelFakes fakes_;
  HeadlessVorlane vorlane_{fakes_, home_.path()};
};

TEST_F(ListTransfersTest, EveryMoveCommandFillsTheTopListAndSelectsItsFirstRow) {
  struct Case {
    std::string_view command;
    std::vector<std::string> top;
  };
  // The first four commands replace the row "t"; the others keep it and append after it. The
  // single-row commands take "m1" or "b1", as row 1 is selected in both source lists.
  const Case cases[] = {
      {cmd::kTopFromMid, {"m0", "m1", "m2"}},
      {cmd::kMidAllToTop, {"m0", "m1", "m2"}},
      {cmd::kTopFromBtm, {"b0", "b1"}},
      {cmd::kBtmAllToTop, {"b0", "b1"}},
      {cmd::kMidAllAddToTop, {"t", "m0", "m1", "m2"}},
      {cmd::kBtmAllAddToTop, {"t", "b0", "b1"}},
      {cmd::kMidRowToTop, {"t", "m1"}},
      {cmd::kBtmRowToTop, {"t", "b1"}},
  };
  for (const Case& c : cases) {
    FillTop({"t"}, {});
    // Filling may have selected the first row already; without this reset, the check for row 0
    // below would prove nothing about the command.
    Lists().top.Select(std::nullopt);
    Lists().mid.Select(1);
    Lists().btm.Select(1);
    EXPECT_TRUE(Run(c.command)) << c.command;
    EXPECT_EQ(TopUrls(), c.top) << c.command;
    EXPECT_EQ(Lists().top.Selected(), 0u) << c.command;
    // Appended rows are numbered by their place and get the default cells: "m1" after "t" becomes
    // 1, m1, -, -, -, 0, Tm1.
    EXPECT_EQ(Lists().top.Row(c.top.size() - 1),
              (std::vector<std::string>{std::to_string(c.top.size() - 1), c.top.back(), "-", "-",
                                        "-", "0", "T" + c.top.back()}))
        << c.command;
  }
}

TEST_F(ListTransfersTest, AppendingTheSelectedRowFollowsTheSelectionOfItsList) {
  Lists().mid.Select(std::nullopt);
  EXPECT_FALSE(Commands().Enabled(cmd::kMidRowToTop));
  Lists().mid.Select(2);
  EXPECT_TRUE(Commands().Enabled(cmd::kMidRowToTop));
  Lists().btm.Select(0);
  EXPECT_TRUE(Commands().Enabled(cmd::kBtmRowToTop));
  // Clearing drops the selection too, and the command must go off with it, with no explicit update
  // call.
  Lists().btm.Clear();
  EXPECT_FALSE(Commands().Enabled(cmd::kBtmRowToTop));
}

TEST_F(ListTransfersTest, ClearingTheTopListLeavesThePrefetchQueue) {
  FillTop({"http://127.0.0.1/a", "http://127.0.0.1/b", "http://127.0.0.1/c"}, {});
  const std::size_t waiting = Lists().prefetch_queue.Size();
  ASSERT_EQ(waiting, 2u);  // the rows below the selected first one
  ASSERT_TRUE(Run(cmd::kClearTopList));
  EXPECT_TRUE(Lists().top.Empty());
  EXPECT_EQ(Lists().prefetch_queue.Size(), waiting);
  // Run switched the clear command on beforehand, so finding it off here shows that clearing
  // refreshes the commands.
  for (std::string_view name :
       {cmd::kSaveTopList, cmd::kClearTopList, cmd::kQuickSave, cmd::kDeleteTopRow}) {
    EXPECT_FALSE(Commands().Enabled(name)) << name;
  }
}

TEST_F(ListTransfersTest, DeletingARowAsksBeforeItsFileGoes) {
  const std::filesystem::path favorites = FavoritesFolder(home_.path());
  const std::filesystem::path local = home_ / "local.txt";
  struct Case {
    const char* name;
    std::string url;
    std::string title;
    std::filesystem::path file;                    // made before; empty: none
    std::optional<platform::DialogAnswer> answer;  // nullopt: nothing is asked
    bool removed;
  };
  // A favourite's file is found from its title, not its address: the "--*D-" marks are dropped
  // from each part and ".url" is added, so "--*D-sub/--*D-inner" leads to sub/inner.url.
  const Case cases[] = {
      {"a local file, yes", local.string(), "local", local, platform::DialogAnswer::kYes, true},
      {"a local file, no", local.string(), "local", local, platform::DialogAnswer::kNo, false},
      {"a favourite", "http://127.0.0.1/f", "fav", favorites / "fav.url",
       platform::DialogAnswer::kYes, true},
      {"a favourite in a sub-folder", "http://127.0.0.1/f", "--*D-sub/--*D-inner",
       favorites / "sub/inner.url", platform::DialogAnswer::kYes, true},
      {"a file deleted elsewhere, no favourite",
       (home_ / "gone.txt").string(),
       "gone",
       {},
       std::nullopt,
       true},
  };
  for (const Case& c : cases) {
    // Made anew for each case, because an earlier case may have deleted the same file.
    if (!c.file.empty()) {
      std::filesystem::create_directories(c.file.parent_path());
      WriteFile(c.file, "[InternetShortcut]\r\nURL=http://127.0.0.1/f\r\n");
    }
    // The row under test is the middle one, so index 1 is right either way: a kept row stays
    // selected, and after a removal the row below moves up into its place.
    FillTop({"http://127.0.0.1/0", c.url, "http://127.0.0.1/2"}, {"0", c.title, "2"});
    Lists().top.Select(1);
    fakes_.dialogs.asked.clear();
    // An answer is queued only where a question is expected, so no unused answer is left over for
    // the next case.
    if (c.answer) fakes_.dialogs.answers.push_back(*c.answer);
    ASSERT_TRUE(Run(cmd::kDeleteTopRow)) << c.name;
    EXPECT_EQ(fakes_.dialogs.asked.size(), c.answer ? 1u : 0u) << c.name;
    if (c.answer) {
      EXPECT_EQ(fakes_.dialogs.asked[0].text, common::Sj("このファイルを消去しますか"));
      EXPECT_EQ(fakes_.dialogs.asked[0].buttons, platform::DialogButtons::kYesNo);
    }
    EXPECT_EQ(Lists().top.RowCount(), c.removed ? 2u : 3u) << c.name;
    if (!c.file.empty()) {
      EXPECT_EQ(std::filesystem::exists(c.file), !c.removed) << c.name;
    }
    EXPECT_EQ(Lists().top.Selected(), 1u) << c.name;
  }
}

TEST_F(ListTransfersTest, TheSelectionAfterARemovalTakesTheRowAtItsPlace) {
  struct Case {
    std::size_t rows;
    std::size_t removed;
    std::optional<std::size_t> selected;
  };
  const Case cases[] = {
      {3, 1, 1},             // the next row moved up
      {3, 2, 1},             // the last row went: the new last
      {2, 0, std::nullopt},  // the first went and one row is left: none
      {3, 0, 0},
      {1, 0, std::nullopt},  // nothing is left
  };
  for (const Case& c : cases) {
    std::vector<std::string> urls;
    for (std::size_t i = 0; i < c.rows; ++i)
      urls.push_back("http://127.0.0.1/" + std::to_string(i));
    FillTop(urls, {});
    Lists().top.Select(c.removed);
    ASSERT_TRUE(Run(cmd::kDeleteTopRow));
    EXPECT_EQ(Lists().top.RowCount(), c.rows - 1);
    EXPECT_EQ(Lists().top.Selected(), c.selected) << c.rows << " " << c.removed;
    EXPECT_EQ(Commands().Enabled(cmd::kClearTopList), c.rows > 1);
  }
}

}  // namespace
}  // namespace vorlane
