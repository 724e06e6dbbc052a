#include "browser/sources/favourites_list.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "browser/core/command_ids.h"
#include "browser/shell/support/model_fakes.h"
#include "common/ini_file.h"
#include "common/sj.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace vorlane {
namespace {

namespace fs = std::filesystem;
using testing_fakes::HeadlessVorlane;
using testing_fakes::ModelFakes;

std::string Shortcut(const std::string& url) { return "[InternetShortcut]\r\nURL=" + url + "\r\n"; }

class FavouritesListTest : public ::testing::Test {
 protected:
  // The model is started before each test body, so its commands can be executed straight away.
  FavouritesListTest() { vorlane_.Start(); }

  fs::path Favorites() const { return home_ / "Favorites"; }
  void Bookmark(const fs::path& relative, const std::string& bytes) {
    fs::create_directories((Favorites() / relative).parent_path());
    // Writes raw bytes, so tests can make malformed and oversized shortcuts as well as proper
    // ones.
    testing_support::WriteFile(Favorites() / relative, bytes);
  }
  std::vector<std::string> Column(int column) {
    std::vector<std::string> cells;
    const ListModel& top = vorlane_.model.Lists().top;
    for (std::size_t row = 0; row < top.RowCount(); ++row) cells.push_back(top.Cell(row, column));
    return cells;
  }
  void List() { vorlane_.model.Commands().Execute(cmd::kFavouritesList); }

  testing_support::TempDir home_;
  ModelFakes fakes_;
  HeadlessVorlane vorlane_{fakes_, home_.path()};
};

// Two of the five files remain: "UPPER.URL" fails on letter case, "notes.txt" on its extension,
// and "old.d" is skipped as a folder because its name has a dot.
TEST_F(FavouritesListTest, CollectsLowerCaseShortcutsAndSubfoldersWithoutADot) {
  Bookmark("a.url", Shortcut("http://127.0.0.1/a"));
  Bookmark("UPPER.URL", Shortcut("http://127.0.0.1/upper"));
  Bookmark("notes.txt", "x");
  Bookmark("News/Daily.url", Shortcut("http://127.0.0.1/daily.html"));
  Bookmark("old.d/hidden.url", Shortcut("http://127.0.0.1/hidden"));
  fs::create_directory_symlink(Favorites(), Favorites() / "loop");  // never walked twice

  std::vector<std::string> names;
  for (const fs::path& file : EnumFiles(Favorites())) {
    names.push_back(fs::relative(file, Favorites()).string());
  }
  // Directory iteration has no fixed order, so the names are sorted before comparing.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"News/Daily.url", "a.url"}));
}

TEST_F(FavouritesListTest, ListsRowsWithVisitRecordsInTheFavouritesLayout) {
  Bookmark("News/Daily.url", Shortcut("http://127.0.0.1/daily.html"));
  Bookmark("nourl.url", "[InternetShortcut]\r\nIconIndex=0\r\n");
  // The length is given because the bytes hold NULs, at which a plain C string would end: 8
  // written bytes plus the literal's terminator make 9.
  Bookmark("binary.url", std::string("\0\x01\xff\xfe[x]\0", 9));
  // The spaces alone take 2 MiB, and the size is what gets this otherwise valid shortcut skipped.
  Bookmark("huge.url", Shortcut("http://127.0.0.1/huge") + std::string(2 * 1024 * 1024, ' '));
  fs::create_directories(home_ / "Fvdata");
  // The record's name flattens the relative path: the separator in "News/Daily.url" becomes
  // "_Vn_dir10_".
  testing_support::WriteFile(home_ / "Fvdata" / "News_Vn_dir10_Daily.url",
                             "[VrnkInternetShortcut]\r\nVrnK_count=4\r\nVrnK_date=2026/12/01\r\n");

  List();

  EXPECT_EQ(vorlane_.view.applied, FavouritesLayout());
  const ListModel& top = vorlane_.model.Lists().top;
  ASSERT_EQ(top.RowCount(), 3u);  // the huge file is skipped
  std::vector<std::vector<std::string>> rows;
  for (std::size_t row = 0; row < top.RowCount(); ++row) rows.push_back(top.Row(row));
  // Sorted by the name cell; "-" comes before letters, so the order is "--*D-News/Daily",
  // "binary", "nourl".
  std::sort(rows.begin(), rows.end(), [](auto& a, auto& b) { return a[6] < b[6]; });
  using Row = std::vector<std::string>;
  // The first cell is taken from the row itself and so left open. "html" comes from the address,
  // the date and the 4 from the record; the shortcuts below have no usable address or record and
  // fall back to "about:blank", "-" and 0.
  EXPECT_EQ(rows[0], (Row{rows[0][0], "http://127.0.0.1/daily.html", "<fv>", "html", "2026/12/01",
                          "4", "--*D-News/Daily"}));
  EXPECT_EQ(rows[1], (Row{rows[1][0], "about:blank", "<fv>", "-", "-", "0", "binary"}));
  EXPECT_EQ(rows[2], (Row{rows[2][0], "about:blank", "<fv>", "-", "-", "0", "nourl"}));
  EXPECT_EQ(top.Selected(), 0u);
}

TEST_F(FavouritesListTest, TwoOpeningsAddTwoToTheRowAndToItsRecord) {
  Bookmark("News/Daily.url", Shortcut("http://127.0.0.1/daily.html"));
  List();
  ListNavigation& navigation = vorlane_.model.Navigation();
  // No record exists yet, so the count starts at 0 and two clicks bring it to 2, in the row and in
  // the file.
  navigation.TopClick(0);
  navigation.TopClick(0);

  EXPECT_EQ(Column(kTopSize), std::vector<std::string>{"2"});
  EXPECT_EQ(Column(kTopDate), std::vector<std::string>{"2026/12/22"});
  const common::IniFile record(home_ / "Fvdata" / "News_Vn_dir10_Daily.url");
  EXPECT_EQ(record.ReadInteger("VrnkInternetShortcut", "VrnK_count", 0), 2);
  EXPECT_EQ(record.ReadString("VrnkInternetShortcut", "VrnK_date", ""), "2026/12/22");

  List();  // the next listing shows what the record holds
  EXPECT_EQ(Column(kTopSize), std::vector<std::string>{"2"});
  EXPECT_EQ(Column(kTopDate), std::vector<std::string>{"2026/12/22"});
}

TEST_F(FavouritesListTest, ANewListStopsTheListingAtItsNextRow) {
  for (int i = 0; i < 5; ++i) Bookmark("b" + std::to_string(i) + ".url", Shortcut("http://h/"));
  int rounds = 0;
  fakes_.ui.SetOnProcessEvents([&] {
    if (++rounds == 2) vorlane_.model.TopFill().BeginList();
  });
  List();
  fakes_.ui.SetOnProcessEvents({});
  EXPECT_TRUE(vorlane_.model.Lists().top.Empty());
  EXPECT_EQ(rounds, 2);
}

TEST_F(FavouritesListTest, AddFavouriteWritesAShortcutIntoTheChosenSubfolder) {
  fakes_.favourite_prompt.answers = {{"A page", ""}, {"Daily", "News/Tech"}, {"x", "../.."}};
  FavouritesList& favourites = vorlane_.model.Favourites();
  EXPECT_TRUE(favourites.AddBookmark("http://127.0.0.1/a", "A: page?"));
  EXPECT_TRUE(favourites.AddBookmark("http://127.0.0.1/d", "Daily"));
  EXPECT_TRUE(favourites.AddBookmark("http://127.0.0.1/x", "x"));
  EXPECT_FALSE(favourites.AddBookmark("http://127.0.0.1/c", "cancelled"));

  EXPECT_EQ(fakes_.favourite_prompt.offered,
            (std::vector<std::string>{"A page", "Daily", "x", "cancelled"}));
  EXPECT_EQ(testing_support::ReadFile(Favorites() / "A page.url"), Shortcut("http://127.0.0.1/a"));
  EXPECT_EQ(testing_support::ReadFile(Favorites() / "News/Tech/Daily.url"),
            Shortcut("http://127.0.0.1/d"));
  // ".." never leaves the favourites folder.
  EXPECT_EQ(testing_support::ReadFile(Favorites() / "_/_/x.url"), Shortcut("http://127.0.0.1/x"));
  EXPECT_FALSE(fs::exists(home_ / "x.url"));
  EXPECT_EQ(fakes_.favourite_prompt.offered_subfolders,
            (std::vector<std::string>{"News", "News/Tech", "_", "_/_"}));
}

}  // namespace
}  // namespace vorlane
