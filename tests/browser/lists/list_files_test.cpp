/*
 * Checks the list files: their line format, and the commands that save, open and quick save lists.
 * The format tests call ReadListFileRows and ListFileLine directly with exact bytes. The fixture
 * tests run commands on the whole program with scripted dialogs, and compare the top list, the
 * files on disk, the history box and the status bar. Rows enter the list between BeginList and
 * EndList, and several tests depend on what happens when that pair is broken off.
 */
#include "browser/lists/list_files.h"

#include <gtest/gtest.h>

#include "browser/core/command_ids.h"
#include "browser/lists/list_file.h"
#include "browser/shell/support/model_fakes.h"
#include "common/sj.h"
#include "support/characters_beyond_sjis.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace vorlane {
namespace {

using testing_fakes::HeadlessVorlane;
using testing_fakes::ModelFakes;
using testing_support::ReadFile;
using testing_support::WriteFile;

using Pairs = std::vector<std::pair<std::string, std::string>>;

TEST(ListFileFormatTest, LinesReadAsCommaTexts) {
  struct Case {
    const char* name;
    std::string bytes;
    Pairs rows;
    bool complete;
  };
  // Outside quotes, a comma, a blank or a control byte ends a field; inside quotes only the next
  // quote does. The first two fields are the address and the title. A line with fewer than two
  // stops the reading: earlier rows stay, later lines are ignored and complete turns false.
  const Case cases[] = {
      {"written lines, CR LF",
       "\"http://a/\",\"A\"\r\n\"http://b/\",\"B\"\r\n",
       {{"http://a/", "A"}, {"http://b/", "B"}},
       true},
      {"LF and CR ends, no final end",
       "\"u1\",\"t1\"\n\"u2\",\"t2\"\r\"u3\",\"t3\"",
       {{"u1", "t1"}, {"u2", "t2"}, {"u3", "t3"}},
       true},
      {"a quote inside a title ends it early",
       "\"http://a/\",\"say \"hi\" now\"\r\n",
       {{"http://a/", "say "}},
       true},
      {"an unquoted address with a blank is split there",
       "http://a/x y,title\r\n",
       {{"http://a/x", "y"}},
       true},
      {"an empty line stops the load",
       "\"u1\",\"t1\"\r\n\r\n\"u2\",\"t2\"\r\n",
       {{"u1", "t1"}},
       false},
      {"a single field stops the load",
       "\"u1\",\"t1\"\r\n\"only\"\r\n\"u2\",\"t2\"\r\n",
       {{"u1", "t1"}},
       false},
      {"further fields are ignored", "\"u\",\"t\",\"x\",\"y\"\r\n", {{"u", "t"}}, true},
      {"binary junk is read as bytes by the same rule",
       std::string("\x01\x02\xff,\x81\x00\xfe\r\n", 9),
       {{"\xff", "\x81"}},
       true},
  };
  for (const Case& c : cases) {
    const ListFileRows read = ReadListFileRows(c.bytes);
    Pairs rows;
    for (const ListFileRow& r : read.rows) rows.emplace_back(r.url, r.title);
    EXPECT_EQ(rows, c.rows) << c.name;
    EXPECT_EQ(read.complete, c.complete) << c.name;
  }
  // Lines of 100 KB and bytes that are not valid CP932 go through whole.
  const std::string long_title(100 * 1024, 'x');
  // The bytes include a blank, which would split an unquoted field; the quotes that ListFileLine
  // writes keep the address whole.
  const std::string broken("\x81\x20\xfd\xa0", 4);
  const ListFileRows read =
      ReadListFileRows(ListFileLine("http://a/", long_title) + ListFileLine(broken, "t"));
  ASSERT_EQ(read.rows.size(), 2u);
  EXPECT_EQ(read.rows[0].title, long_title);
  EXPECT_EQ(read.rows[1].url, broken);
}

TEST(ListFileFormatTest, Utf8FilesAndCharactersBeyondCp932KeepEveryCharacter) {
  for (const auto& c : test_support::kCharactersBeyondSjis) {
    const std::string utf8_line = "\"http://h/" + c.utf8 + ".html\",\"T" + c.utf8 + "\"\r\n";
    // The address is expected percent-encoded from its UTF-8 bytes and the title in its CP932
    // form, whatever the encoding of the file was.
    const Pairs expected = {{"http://h/" + c.utf8_percent + ".html", "T" + c.cp932}};
    // A file is recognised as UTF-8 with or without the byte order mark, and the mark must not end
    // up in the first address.
    for (const std::string& bytes : {utf8_line, "\xef\xbb\xbf" + utf8_line}) {
      Pairs rows;
      for (const ListFileRow& r : ReadListFileRows(bytes).rows) rows.emplace_back(r.url, r.title);
      EXPECT_EQ(rows, expected) << c.name << (bytes.size() > utf8_line.size() ? " with a BOM" : "");
    }
    // Written: CP932, the address in its wire form, the title with its character references.
    EXPECT_EQ(ListFileLine("http://h/" + c.cp932 + ".html", "T" + c.cp932),
              "\"" + expected[0].first + "\",\"T" + c.cp932 + "\"\r\n")
        << c.name;
  }
}

class ListFilesTest : public ::testing::Test {
 protected:
  ListFilesTest() { vorlane_.Start(); }

  ListFiles& Files() { return vorlane_.model.Files(); }
  UrlLists& Lists() { return vorlane_.model.Lists(); }
  // Goes through BeginList and EndList, so earlier rows are gone and the new list counts as
  // finished.
  void FillTop(const Pairs& rows) {
    TopListFill& fill = vorlane_.model.TopFill();
    fill.BeginList();
    for (const auto& [url, title] : rows) fill.AddRow({.Url = url, .FileName = title});
    fill.EndList();
  }
  // Only address and title are compared, as these are the two values a list file keeps.
  Pairs TopRows() {
    Pairs rows;
    const ListModel& top = Lists().top;
    for (std::size_t i = 0; i < top.RowCount(); ++i)
      rows.emplace_back(top.Cell(i, kTopUrl), top.Cell(i, kTopFileName));
    return rows;
  }
  std::vector<std::string> History() { return vorlane_.model.ListFileBox().Entries(); }

  testing_support::TempDir home_;
  ModelFakes fakes_;
  // Must come after home_ and fakes_, which it is built from.
  HeadlessVorlane vorlane_{fakes_, home_.path()};
};

TEST_F(ListFilesTest, EachListSavedAndOpenedAgainGivesTheSameRows) {
  const Pairs rows = {{"http://127.0.0.1/a", common::Sj("日本語の題")},
                      {"/home/u/file name.txt", "t,with comma"},
                      {"http://127.0.0.1/c", "-"}};
  FillTop(rows);
  // The middle and bottom lists have other columns, so the same pairs go into different cells;
  // each save has to pick address and title from the right ones.
  for (const auto& [url, title] : rows) {
    Lists().mid.Append({"0", url, title});
    Lists().btm.Append({"0", "html", url, title});
  }
  struct Case {
    ListId list;
    std::string_view command;
  };
  for (const Case c : {Case{ListId::kTop, cmd::kSaveTopList}, Case{ListId::kMid, cmd::kSaveMidList},
                       Case{ListId::kBtm, cmd::kSaveBtmList}}) {
    const std::filesystem::path file = home_ / ("saved" + std::string(c.command));
    // A longer or shorter file of that name already exists, so the save must replace it entirely
    // and not add to it.
    WriteFile(file.string() + ".csv", "old contents\r\n");
    fakes_.dialogs.path_answers.push_back(file);  // no extension: ".csv" is added
    vorlane_.model.Commands().SetEnabled(c.command, true);
    ASSERT_TRUE(vorlane_.model.Commands().Execute(c.command));
    // Puts a different row in the list, so the rows can only match again if the file was really
    // read.
    FillTop({{"x", "y"}});
    Files().ListFileOpen(file.string() + ".csv");
    EXPECT_EQ(TopRows(), rows) << c.command;
    // The file holds no type, date or size, so those cells come back as "-" and "0", and the ids
    // are counted anew from 0.
    EXPECT_EQ(Lists().top.Row(0),
              (std::vector<std::string>{"0", rows[0].first, "-", "-", "-", "0", rows[0].second}));
    EXPECT_EQ(Lists().top.Selected(), 0u);
  }
  EXPECT_EQ(
      ReadFile(home_ / "savedAction2.csv"),
      "\"http://127.0.0.1/a\",\"" + common::Sj("日本語の題") +
          "\"\r\n\"/home/u/file name.txt\",\"t,with comma\"\r\n\"http://127.0.0.1/c\",\"-\"\r\n");
}

TEST_F(ListFilesTest, AUtf8ListOpensAtWireAddressesAndAQuickSaveKeepsEveryTitleCharacter) {
  using test_support::AllCharacters;
  using test_support::CharacterCase;
  const std::string utf8 = AllCharacters(&CharacterCase::utf8);
  const std::string cp932 = AllCharacters(&CharacterCase::cp932);
  const std::string wire = "http://127.0.0.1/" + AllCharacters(&CharacterCase::utf8_percent);
  WriteFile(home_ / "utf8.csv", "\"http://127.0.0.1/" + utf8 + "\",\"T" + utf8 + "\"\r\n");
  Files().ListFileOpen("utf8.csv");
  EXPECT_EQ(TopRows(), (Pairs{{wire, "T" + cp932}}));

  ASSERT_TRUE(vorlane_.model.Commands().Execute(cmd::kQuickSave));
  // The name on disk is UTF-8 although the title in the list is CP932 with references, so each
  // character must be turned back for the name.
  const std::filesystem::path saved = home_ / "Listdata" / ("L_T" + utf8 + ".csv");
  EXPECT_EQ(ReadFile(saved), "\"" + wire + "\",\"T" + cp932 + "\"\r\n");
  FillTop({{"x", "y"}});
  // The opener takes its name as CP932 text, hence the conversion of the path.
  Files().ListFileOpen(common::PathToCp932(saved));
  EXPECT_EQ(TopRows(), (Pairs{{wire, "T" + cp932}}));
}

TEST_F(ListFilesTest, OpeningRecordsTheFileInTheHistoryExceptTheSearchEngineList) {
  WriteFile(home_ / "a.csv", "\"u1\",\"t1\"\r\n");
  WriteFile(home_ / "Vn_sh.csv", "\"http://127.0.0.1/s\",\"engine\"\r\n");
  Files().ListFileOpen("a.csv");  // named without a folder: the working directory
  EXPECT_EQ(TopRows(), (Pairs{{"u1", "t1"}}));
  ASSERT_TRUE(vorlane_.model.Commands().Execute(cmd::kSearchEngines));
  EXPECT_EQ(TopRows(), (Pairs{{"http://127.0.0.1/s", "engine"}}));
  // Opening the search engine list filled the top list but left no entry here.
  EXPECT_EQ(History(), std::vector<std::string>{"a.csv"});

  // Choosing the entry again opens it.
  vorlane_.model.ListFileBox().SetText("a.csv");
  Files().OpenListFromBox();
  EXPECT_EQ(TopRows(), (Pairs{{"u1", "t1"}}));
  // A name that is no file, or an empty one, changes nothing.
  Files().ListFileOpen("missing.csv");
  Files().ListFileOpen("");
  EXPECT_EQ(TopRows(), (Pairs{{"u1", "t1"}}));
}

TEST_F(ListFilesTest, ALoadStoppedByAShortLineLeavesTheListUnfinished) {
  WriteFile(home_ / "a.csv", "\"u1\",\"t1\"\r\n\"u2\",\"t2\"\r\n\r\n\"u3\",\"t3\"\r\n");
  Files().ListFileOpen((home_ / "a.csv").string());
  // The empty line after the second row ends the load, so the row behind it is never added.
  EXPECT_EQ(TopRows(), (Pairs{{"u1", "t1"}, {"u2", "t2"}}));
  EXPECT_EQ(Lists().top.Selected(), std::nullopt);  // not finished by EndList
}

TEST_F(ListFilesTest, ANewListDuringTheLoadStopsIt) {
  WriteFile(home_ / "a.csv", "\"u1\",\"t1\"\r\n\"u2\",\"t2\"\r\n\"u3\",\"t3\"\r\n");
  // The load lets the UI process events between rows. Once two rows are in, this hook begins a new
  // list, as a user's action in the middle of a load might.
  fakes_.ui.SetOnProcessEvents([this] {
    if (Lists().top.RowCount() == 2) vorlane_.model.TopFill().BeginList();
  });
  Files().ListFileOpen("a.csv");
  // The hook is taken out so that later event processing does not begin another list.
  fakes_.ui.SetOnProcessEvents({});
  // The third row must not be added to the new list, so a load that went on after the interruption
  // would fail here.
  EXPECT_TRUE(Lists().top.Empty());
}

TEST_F(ListFilesTest, QuickSaveNamesTheFileAfterTheFirstTitleAndOverwritesAnEarlierOne) {
  struct Case {
    std::string title;
    std::string name;
  };
  const common::DateTime at = common::EncodeDateTime(2004, 6, 1, 12, 34, 56);
  // Characters unfit for a file name are removed, not replaced. If nothing is left, as with "::",
  // or the title is the "-" of an empty cell, the name is VN and the time: 2004-06-01 12:34:56
  // gives VN20040601123456.
  const Case cases[] = {
      {"News: today", "L_News today.csv"},
      {"a/b\\c*d?e\"f<g>h|i+j!k", "L_abcdefghijk.csv"},
      {"-", "VN20040601123456.csv"},
      {"::", "VN20040601123456.csv"},
  };
  for (const Case& c : cases) EXPECT_EQ(ListFiles::QuickSaveName(c.title, at), c.name) << c.title;
  // A title too long for one name on disk is cut to whole characters.
  const std::string long_title = common::Sj("長") + std::string(300, 'x');
  const std::string name = ListFiles::QuickSaveName(long_title, at);
  EXPECT_TRUE(name.starts_with("L_" + common::Sj("長") + "xxx")) << name;
  EXPECT_TRUE(name.ends_with("x.csv"));
  // The limit holds for the UTF-8 name on disk, not the CP932 text. "L_" takes 2 bytes, the first
  // character 3 and ".csv" 4, which leaves room for 246 of the 300 x: 2 + 3 + 246 + 4 = 255.
  EXPECT_EQ(common::PathFromCp932(name).string().size(), 255u);

  FillTop({{"http://127.0.0.1/1", "News: today"}});
  ASSERT_TRUE(vorlane_.model.Commands().Execute(cmd::kQuickSave));
  // The same first title gives the same file name, so this save replaces the first one, and the
  // history still holds a single entry for both.
  FillTop({{"http://127.0.0.1/2", "News: today"}, {"http://127.0.0.1/3", "more"}});
  ASSERT_TRUE(vorlane_.model.Commands().Execute(cmd::kQuickSave));
  EXPECT_EQ(ReadFile(home_ / "Listdata" / "L_News today.csv"),
            "\"http://127.0.0.1/2\",\"News: today\"\r\n\"http://127.0.0.1/3\",\"more\"\r\n");
  EXPECT_EQ(History(), std::vector<std::string>{"Listdata/L_News today.csv"});
  // The settings were written with the history in them.
  EXPECT_NE(ReadFile(home_ / "Vn_set1.ini").find("Listdata/L_News today.csv"), std::string::npos);
  // The file of the longest name is written too.
  FillTop({{"http://127.0.0.1/long", long_title}});
  ASSERT_TRUE(vorlane_.model.Commands().Execute(cmd::kQuickSave));
  // Only the file name was shortened; the title inside the file keeps its full length.
  EXPECT_EQ(ReadFile(home_ / "Listdata" / common::PathFromCp932(name)),
            "\"http://127.0.0.1/long\",\"" + long_title + "\"\r\n");
}

TEST_F(ListFilesTest, ASaveThatCannotBeWrittenSaysSoInTheStatusBar) {
  FillTop({{"http://127.0.0.1/1", "title"}});
  // A plain file takes the name of the folder that quick save needs, so the folder cannot be made
  // and the write has to fail.
  WriteFile(home_ / "Listdata", "a file where the folder should be");
  ASSERT_TRUE(vorlane_.model.Commands().Execute(cmd::kQuickSave));
  EXPECT_NE(vorlane_.model.PageStatus().PanelText(4).find(common::Sj("保存できませんでした")),
            std::string::npos);
  // A file that was not written does not enter the history.
  EXPECT_TRUE(History().empty());

  // Emptied first, so that the message found next can only come from the second failure.
  vorlane_.model.PageStatus().SetPanelText(4, "");
  fakes_.dialogs.path_answers.push_back(home_ / "no folder" / "x.csv");
  ASSERT_TRUE(vorlane_.model.Commands().Execute(cmd::kSaveTopList));
  EXPECT_NE(vorlane_.model.PageStatus().PanelText(4).find(common::Sj("保存できませんでした")),
            std::string::npos);
  // A cancelled dialog writes nothing and says nothing.
  vorlane_.model.PageStatus().SetPanelText(4, "");
  // No answer is left in the script, which the fake treats as a cancelled dialog; the command
  // itself still counts as executed.
  ASSERT_TRUE(vorlane_.model.Commands().Execute(cmd::kSaveTopList));
  EXPECT_EQ(vorlane_.model.PageStatus().PanelText(4), "");
}

TEST_F(ListFilesTest, OpenChoosesTheFileInTheOpenDialog) {
  WriteFile(home_ / "b.csv", "\"u\",\"t\"\r\n");
  // The chosen path is absolute here, where other tests pass a bare name that is looked up in the
  // working directory.
  fakes_.dialogs.path_answers.push_back(home_ / "b.csv");
  ASSERT_TRUE(vorlane_.model.Commands().Execute(cmd::kOpenList));
  EXPECT_EQ(fakes_.dialogs.asked.back().caption, common::Sj("リストを開く"));
  EXPECT_EQ(TopRows(), (Pairs{{"u", "t"}}));
}

}  // namespace
}  // namespace vorlane
