/*
 * Checks how dropped paths and links become rows of the Top list. The first test runs the row
 * builder alone over a table of paths; the fixture's tests send drops to a started headless
 * program and read its lists back. The last test enters by the command line instead, with a
 * program of its own.
 */
#include "browser/shell/dropped_files.h"

#include <gtest/gtest.h>

#include "browser/shell/support/model_fakes.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace vorlane {
namespace {

using testing_fakes::HeadlessVorlane;
using testing_fakes::ModelFakes;

TEST(DroppedFileRowTest, FilesNamedAfterUrlsAndOtherFiles) {
  struct Case {
    std::string path;
    std::string url;
    std::string title;
  };
  const Case cases[] = {
      {"/home/u/Title_X"
       "http;``host`a'b-rest.txt",
       "http://host/a-b", "TitleX"},
      {"/home/u/Page_"
       "HTTP;``h`x-y",
       "HTTP://h/x", "Page"},
      {"/home/u/NoDash"
       "http;``h`x.txt",
       "", "NoDash"},
      {"/home/u/plain file.txt", "/home/u/plain file.txt", "/home/u/plain file.txt"},
      {"http;``h`x-", "http://h/x", ""},
  };
  for (const Case& c : cases) {
    const TopRow row = DroppedFileRow(c.path);
    EXPECT_EQ(row.Url, c.url) << c.path;
    EXPECT_EQ(row.FileName, c.title) << c.path;
    EXPECT_EQ(row.Url2, "");
    EXPECT_EQ(row.Size, 0);
  }
}

class DroppedFilesTest : public ::testing::Test {
 protected:
  DroppedFilesTest() { vorlane_.Start(); }
  std::vector<std::string> TopUrls() {
    std::vector<std::string> urls;
    const ListModel& top = vorlane_.model.Lists().top;
    for (std::size_t i = 0; i < top.RowCount(); ++i) urls.push_back(top.Cell(i, kTopUrl));
    return urls;
  }

  // vorlane_ is built from home_ and fakes_, so they must be declared before it and outlive it.
  testing_support::TempDir home_;
  ModelFakes fakes_;
  HeadlessVorlane vorlane_{fakes_, home_.path()};
};

TEST_F(DroppedFilesTest, AListFileAmongOtherFilesIsOpenedAndEndsTheDrop) {
  const std::string list = (home_ / "saved.CSV").string();
  testing_support::WriteFile(list, "\"http://127.0.0.1/l\",\"from the list\"\r\n");
  // The upper-case .CSV still counts as a list. The file before it leaves no row, and later.csv
  // after it is not opened.
  vorlane_.model.Drops().WMDropFiles(
      {{"/tmp/before.txt"}, {list}, {"/tmp/after.txt"}, {"/tmp/later.csv"}});
  EXPECT_EQ(TopUrls(), std::vector<std::string>{"http://127.0.0.1/l"});
  EXPECT_EQ(vorlane_.model.ListFileBox().Entries(), std::vector<std::string>{list});
}

TEST_F(DroppedFilesTest, FilesAndDraggedLinksBecomeANewTopListInTheirOrder) {
  const std::string long_name = "/tmp/" + std::string(4096, 'n');
  const std::string not_utf8 = "/tmp/\x83\x5c\xff\xfe.txt";
  vorlane_.model.Drops().WMDropFiles({{"/tmp/a"
                                       "http;``h`p-1"},
                                      {"http://127.0.0.1/dragged", true},
                                      {long_name},
                                      {not_utf8}});
  // The overlong path and the one that is not UTF-8 must arrive byte for byte.
  EXPECT_EQ(TopUrls(), (std::vector<std::string>{"http://h/p", "http://127.0.0.1/dragged",
                                                 long_name, not_utf8}));
  EXPECT_EQ(vorlane_.model.Lists().top.Cell(1, kTopFileName), "http://127.0.0.1/dragged");
  EXPECT_EQ(vorlane_.model.Lists().top.Selected(), 0u);
}

TEST_F(DroppedFilesTest, AListFileOnTheCommandLineOpensAsTheTopList) {
  // The fixture's program started without arguments, so this test needs a second one with its own
  // folder.
  testing_support::TempDir home;
  testing_support::WriteFile(home / "mylist.csv", "\"http://127.0.0.1/x\",\"x\"\r\n");
  ModelFakes fakes;
  HeadlessVorlane vorlane(fakes, home.path(), {(home / "mylist.csv").string()});
  vorlane.Start();
  ASSERT_EQ(vorlane.model.Lists().top.RowCount(), 1u);
  EXPECT_EQ(vorlane.model.Lists().top.Cell(0, kTopUrl), "http://127.0.0.1/x");
  EXPECT_EQ(fakes.Navigations(), std::vector<std::string>{"about:blank"});  // not as a page
}

}  // namespace
}  // namespace vorlane
