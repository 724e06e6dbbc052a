/*
 * Checks how a settings store spreads one Settings value over six files in a home and a working
 * folder, and how it puts that value together again. Many tests write a value, look at the raw
 * file where its form matters and read it back; others plant a file by hand and look at what the
 * reader makes of it. A missing or unreadable value has to give its default, and a failed write
 * has to be reported by path while the other files are still written. Dialog answers are queued
 * before the read that may ask, and the recorded questions are checked afterwards.
 */
#include "browser/shell/settings_store.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "browser/core/vorlane_commands.h"
#include "common/file_io.h"
#include "common/ini_file.h"
#include "common/program_home.h"
#include "common/sj.h"
#include "platform/fake/scripted_dialogs.h"
#include "support/temp_dir.h"

namespace vorlane {
namespace {

using common::Sj;

// Gives each test a store on a fresh temporary home, with the working folder below it, so that the
// two places differ and a file put in the wrong one is noticed.
class SettingsStoreTest : public ::testing::Test {
 protected:
  // Members are built in the order of their declaration, so dir_, commands_ and dialogs_ exist
  // before store_ takes them. The working folder does not exist yet at this point; SetUp creates
  // it before the test body runs.
  SettingsStoreTest() : commands_(VorlaneCommands()), store_(Home(), Work(), commands_, dialogs_) {}

  std::filesystem::path Home() const { return dir_.path(); }
  std::filesystem::path Work() const { return dir_.path() / "work"; }
  void SetUp() override { std::filesystem::create_directories(Work()); }

  void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
    // A failed ASSERT returns from this helper but not from the test that called it: the test
    // counts as failed and still runs on.
    ASSERT_TRUE(common::WriteFileAtomic(path, bytes));
  }

  // A file name taken by a folder cannot be replaced: its write fails.
  void Block(const std::filesystem::path& path) {
    std::filesystem::remove(path);
    // The child keeps the folder from being empty, so a plain remove cannot clear the name out of
    // the way either.
    std::filesystem::create_directories(path / "x");
  }

  testing_support::TempDir dir_;
  CommandTable commands_;
  platform::ScriptedDialogs dialogs_;
  SettingsStore store_;
};

TEST_F(SettingsStoreTest, FirstStartGivesEveryDefault) {
  const Settings s = store_.ReadSettings();
  // The whole-value comparison only shows that both sides agree; the literal values below pin down
  // what the defaults are, so a changed default cannot slip through on both sides at once.
  EXPECT_EQ(s, DefaultSettings(Home()));
  EXPECT_EQ(s.shell.home_page, common::HelpPageUrl(Home()));
  EXPECT_EQ(s.pages.mail_program, "msimn.exe");
  EXPECT_EQ(s.harvest.local_file_types.size(), 14u);
  EXPECT_EQ(s.harvest.local_file_types.front(), "html");
  EXPECT_TRUE(s.sources.quote_url_head.starts_with("https://"));
  EXPECT_NE(s.sources.quote_url_head.find("/q?s="), std::string::npos);
  EXPECT_EQ(s.sources.quote_url_tail, "&d=c&k=c3&z=m&h=on");
  EXPECT_EQ(s.harvest.local_start_folder.back(), '/');
  EXPECT_EQ(s.lists.slide_show_seconds, 5);
  EXPECT_EQ(s.sources.site_index, 0);
  EXPECT_EQ(s.lists.list_font_size, 9);
  EXPECT_TRUE(s.harvest.href_only);
  EXPECT_FALSE(s.harvest.link_word_on);
  EXPECT_FALSE(s.harvest.link_word_excludes);
  EXPECT_EQ(s.pages.mode_buttons, (std::array<bool, 5>{true, false, false, false, false}));
  EXPECT_TRUE(s.prefetch.enabled);
  EXPECT_TRUE(s.prefetch.pages_only);
  EXPECT_EQ(s.prefetch.extra_threads + 1, 5);  // prefetch threads started
  EXPECT_EQ(s.window.list_pane_width, 185);
  EXPECT_EQ(s.window.btm_area_height, 104);
  EXPECT_EQ(s.window.mid_btm_area_height, 200);
  EXPECT_EQ(s.window.width, 780);
  EXPECT_EQ(s.window.height, 600);
  EXPECT_EQ(s.window.left, 200);
  EXPECT_EQ(s.window.top, 200);
  EXPECT_EQ(s.filters, FilterRules{});
  EXPECT_FALSE(s.bars.bands);  // the bar keeps its built-in layout
  EXPECT_FALSE(s.bars.bars);
  EXPECT_TRUE(s.sources.rss_urls.empty());
  // With no bar file present there is nothing to offer for deletion, so a first start must not
  // raise a question.
  EXPECT_TRUE(dialogs_.asked.empty());
}

// Builds settings that differ from the defaults, because a value left at its default would survive
// a round trip even if it were not stored at all. The home is needed for the defaults it starts
// from; the places that lie inside it are then replaced by fixed ones.
Settings EveryValueChanged(const std::filesystem::path& home) {
  Settings s = DefaultSettings(home);
  s.shell.home_page = "http://127.0.0.1/home";
  s.pages.mail_program = "mailer";
  s.harvest.local_file_types = {"txt", "a b"};
  s.sources.quote_url_head = "https://q.example/q?s=";
  s.sources.quote_url_tail = "&x";
  s.harvest.local_start_folder = Sj("/データ/");
  s.lists.slide_show_seconds = 12;
  s.sources.site_index = 3;
  s.lists.list_font_size = 11;
  s.shell.crawler_path = "/opt/zarn";
  s.pages.english_to_japanese_head = "e1";
  s.pages.english_to_japanese_tail = "e2";
  s.pages.japanese_to_english_head = "j1";
  s.pages.japanese_to_english_tail = "j2";
  s.shell.url_entries = {"http://a/", "http://b/"};
  s.sources.keyword_entries = {Sj("検索"), "word"};
  s.lists.list_file_entries = {"/l/a.csv"};
  s.harvest.link_words = {"ad", "x y"};
  s.harvest.href_only = false;
  s.harvest.link_word_on = true;
  s.harvest.link_word_excludes = true;
  s.pages.mode_buttons = {false, false, false, true, false};
  s.prefetch.enabled = false;
  s.prefetch.pages_only = false;
  s.prefetch.extra_threads = 2;
  s.window.list_pane_width = 1;
  s.window.btm_area_height = 90;
  s.window.mid_btm_area_height = 210;
  s.window.width = 1000;
  s.window.height = 700;
  s.window.left = 10;
  s.window.top = 20;
  for (int i = 0; i < 3; ++i) {
    AvoidRules& r = s.filters.lists[i];
    r.avoid_urls = {"u" + std::to_string(i)};
    r.avoid_words = {Sj("広告"), "w" + std::to_string(i)};
    r.avoid_types = {"jpg"};
    // Each list has one switch on, and a different one: list 0 the addresses, list 1 the words,
    // list 2 the types. Switches mixed up between kinds or between lists would therefore show in
    // the comparison.
    r.avoid_urls_on = i == 0;
    r.avoid_words_on = i == 1;
    r.avoid_types_on = i == 2;
  }
  s.filters.required_urls = {"need"};
  s.filters.required_urls_on = true;
  StoredBands bands;
  // Identifiers run against the positions and the numbers differ per position: position 0 gets
  // identifier 5 and width 100, position 1 gets identifier 4 and width 101. A store that sorted
  // the bands or shifted them by one would not give this back.
  for (int p = 0; p < kBandCount; ++p) bands[p] = Band{5 - p, 100 + p, 25 + p, p % 2 == 0};
  s.bars.bands = bands;
  BarLayout bars = DefaultBarLayout();
  // One entry fewer than the built-in layout makes this a changed layout, which the store has to
  // keep apart from the default one.
  bars.toolbar.pop_back();
  s.bars.bars = bars;
  s.sources.rss_urls = {"http://feed/1", "http://feed/2"};
  s.sources.site_names = std::vector<std::string>{Sj("サイト"), "b"};
  return s;
}

TEST_F(SettingsStoreTest, WriteThenReadGivesBackEveryValue) {
  const Settings written = EveryValueChanged(Home());
  // WriteSettings returns the paths it could not write, so an empty result means that every file
  // was written.
  EXPECT_TRUE(store_.WriteSettings(written).empty());
  Settings read = store_.ReadSettings();
  EXPECT_EQ(read.sources.site_names, std::nullopt);  // read by the search box, not here
  // The names are copied over so that the comparison of the whole value covers everything else;
  // their own file is read directly below.
  read.sources.site_names = written.sources.site_names;
  EXPECT_EQ(read, written);
  EXPECT_EQ(ReadLines(store_.SiteNamesPath()), written.sources.site_names);
  EXPECT_TRUE(std::filesystem::exists(Work() / "Vn_barset.dat"));
  EXPECT_TRUE(std::filesystem::exists(Work() / "Rssurl.csv"));
}

TEST_F(SettingsStoreTest, SetupKeysAreWrittenInTheirOrder) {
  ASSERT_TRUE(store_.WriteSettings(DefaultSettings(Home())).empty());
  const common::IniFile ini(store_.Set1Path());
  const std::vector<std::string> expected = {
      "okfileslist",  "Mail",         "Homepage",     "Zarnpass",     "Kabuurl1",   "Kabuurl2",
      "Engjp",        "Engjp2",       "Jpeng",        "Jpeng2",       "Folder",     "Sldshow",
      "Shengindex",   "Listfont",     "Urllist",      "Searchword",   "Listpass",   "Igurllist",
      "Harfonly",     "IgOn",         "Ig_or_nes",    "Saki_noex_bo", "Saki_ok_bo", "RadioButton1",
      "RadioButton2", "RadioButton3", "RadioButton4", "RadioButton5", "Saki_th",    "Saki_window",
      "Session_bo"};
  // The vectors are compared element by element, so a key that is renamed, added, dropped or moved
  // fails here, even where its value would still be read back.
  EXPECT_EQ(ini.ReadSection("Setup"), expected);
  EXPECT_EQ(ini.ReadSection("Form"), (std::vector<std::string>{"P1Width", "P7Height", "P12Height",
                                                               "Width", "Height", "Left", "Top"}));
}

TEST_F(SettingsStoreTest, HistoryEntryWithACommaComesBackAsTwoEntries) {
  Settings s = DefaultSettings(Home());
  s.shell.url_entries = {"http://a/?q=1,2", "http://b/"};
  ASSERT_TRUE(store_.WriteSettings(s).empty());
  EXPECT_EQ(common::IniFile(store_.Set1Path()).ReadString("Setup", "Urllist", ""),
            "\"http://a/?q=1,2\",http://b/");
  EXPECT_EQ(store_.ReadSettings().shell.url_entries,
            (std::vector<std::string>{"http://a/?q=1", "2", "http://b/"}));
}

TEST_F(SettingsStoreTest, LongHistoryComesBackWhole) {
  Settings s = DefaultSettings(Home());
  // 30 entries of 99 bytes and their commas: far beyond the 2,047 bytes an old profile read
  // gave back.
  for (int i = 0; i < 30; ++i) s.sources.keyword_entries.push_back(std::string(99, 'a' + i % 26));
  ASSERT_TRUE(store_.WriteSettings(s).empty());
  // The value is 30 * 99 + 29 = 2,999 bytes long. The letters start again after 26 entries, so
  // entries 26 to 29 equal entries 0 to 3, and the test also shows that duplicates are kept.
  EXPECT_EQ(store_.ReadSettings().sources.keyword_entries, s.sources.keyword_entries);
}

// Avoid lists grow over years of use; each one, far longer than an old profile read gave back
// (2,047 bytes), comes back whole with its Japanese entries, commas and quotes.
TEST_F(SettingsStoreTest, LongAvoidListsComeBackWhole) {
  Settings s = DefaultSettings(Home());
  auto long_list = [](const std::string& tag) {
    std::vector<std::string> entries;
    for (int i = 0; i < 1000; ++i) {
      // Every seventh entry, beginning with number 0, carries a comma and a quoted part: for the
      // tag "u0", entry 0 ends in ,"q" and entry 1 ends in the Japanese word. Quoted and plain
      // entries thus alternate within one stored value.
      entries.push_back(tag + std::to_string(i) + Sj("広告") + (i % 7 == 0 ? ",\"q\"" : ""));
    }
    return entries;
  };
  // The tag names both the kind and the list, so entries stored under the key of another list or
  // kind would not compare equal.
  for (int i = 0; i < 3; ++i) {
    AvoidRules& r = s.filters.lists[i];
    r.avoid_urls = long_list("u" + std::to_string(i));
    r.avoid_words = long_list("w" + std::to_string(i));
    r.avoid_types = long_list("e" + std::to_string(i));
  }
  s.filters.required_urls = long_list("n");
  ASSERT_TRUE(store_.WriteSettings(s).empty());
  // Measures one stored value, which must exceed 4 * 2047 = 8,188 bytes. Without this check the
  // round trip below could pass on data too short to prove anything.
  ASSERT_GT(common::IniFile(store_.Set2Path()).ReadString("Setup", "L3_ig_word", "").size(),
            4 * 2047u);
  EXPECT_EQ(store_.ReadSettings().filters, s.filters);
}

TEST_F(SettingsStoreTest, StoredIdsSwapMenuBarAndToolBar) {
  WriteFile(store_.BandPosPath(),
            "[Bar]\r\nBand0ID=3\r\nBand0Width=500\r\nBand3ID=0\r\nBand3Break=0\r\n");
  const Settings s = store_.ReadSettings();
  ASSERT_TRUE(s.bars.bands);
  std::vector<Band> bands = DefaultBands();
  // The read gives what is stored for each position; this call then applies it in place to the
  // built-in bands, which is why the test starts from DefaultBands.
  ApplyStoredBands(bands, *s.bars.bands);
  std::vector<int> ids;
  for (const Band& b : bands) ids.push_back(b.id);
  // Positions 1, 2, 4 and 5 have no identifier in the file and keep their own. Only 0 and 3 change
  // places.
  EXPECT_EQ(ids, (std::vector<int>{3, 1, 2, 0, 4, 5}));
  // The width belongs to the position in the file: Band0Width goes to whichever band now stands
  // first, here the one with identifier 3.
  EXPECT_EQ(bands[0].width, 500);
  EXPECT_FALSE(bands[3].starts_row);
  EXPECT_TRUE(bands[1].starts_row);  // a missing key gives the file's default
  EXPECT_EQ(bands[1].width, 200);
}

TEST(BandBarTest, UnknownIdentifiersAreSkippedAndTheOrderKept) {
  StoredBands stored;
  for (int p = 0; p < kBandCount; ++p) stored[p] = Band{p, 10 * p, 25, false};
  // Neither 42 nor -1 is the identifier of a band, so positions 0 and 2 have to keep the bands
  // they had.
  stored[0].id = 42;
  stored[2].id = -1;
  std::vector<Band> bands = DefaultBands();
  ApplyStoredBands(bands, stored);
  for (int p = 0; p < kBandCount; ++p) {
    EXPECT_EQ(bands[p].id, p);
    // An unknown identifier does not discard the rest of its record: position 2 keeps band 2 but
    // still takes the stored width, 10 * 2 = 20.
    EXPECT_EQ(bands[p].width, 10 * p);
  }
}

TEST_F(SettingsStoreTest, HiddenListPaneIsStoredAsWidthOne) {
  Settings s = DefaultSettings(Home());
  s.window.list_pane_width = 1;
  ASSERT_TRUE(store_.WriteSettings(s).empty());
  // The fallback of 0 differs from the expected 1, so a missing key fails the check. Width 1 must
  // come back as it is and not be replaced by the default of 185.
  EXPECT_EQ(common::IniFile(store_.Set1Path()).ReadInteger("Form", "P1Width", 0), 1);
  EXPECT_EQ(store_.ReadSettings().window.list_pane_width, 1);
}

TEST_F(SettingsStoreTest, CorruptFilesGiveDefaultsWhereValuesCannotBeRead) {
  // The length is given because the text begins with a zero byte, at which a plain C string would
  // end: 3 odd bytes, 6 for "[Setup" and 2 for the line end make 11. The intact section after this
  // broken header must still be found.
  WriteFile(store_.Set1Path(),
            std::string("\x00\xff\xfe[Setup\r\n", 11) +
                "[Setup]\r\nSldshow=abc\r\nListfont= 12 \r\n\x01\x02=\r\n[Form]\r\nWidth=9x\r\n");
  WriteFile(store_.Set2Path(), std::string(300, '\xff'));
  WriteFile(store_.BandPosPath(), "[Bar]\r\nBand0ID=77\r\nBand1Width=wide\r\n");
  const Settings s = store_.ReadSettings();
  // "abc" is no number and gives the default 5, " 12 " is read without its blanks as 12, and "9x"
  // gives the default 780 rather than 9.
  EXPECT_EQ(s.lists.slide_show_seconds, 5);
  EXPECT_EQ(s.lists.list_font_size, 12);
  EXPECT_EQ(s.window.width, 780);
  EXPECT_EQ(s.filters, FilterRules{});
  // The file exists, so stored bands are present even though both of its values are unusable. The
  // unknown identifier 77 leaves the menu band first, and the width "wide" falls back to 200.
  ASSERT_TRUE(s.bars.bands);
  std::vector<Band> bands = DefaultBands();
  ApplyStoredBands(bands, *s.bars.bands);
  EXPECT_EQ(bands[0].id, kMenuBand);
  EXPECT_EQ(bands[1].width, 200);
}

TEST_F(SettingsStoreTest, ForeignBarFileIsOfferedForDeletionAndTheBuiltInLayoutStays) {
  for (auto [answer, kept] : {std::pair{platform::DialogAnswer::kNo, true},
                              std::pair{platform::DialogAnswer::kYes, false}}) {
    // The file is written again in each round, and the recorded questions are cleared, so that
    // neither answer depends on the round before it.
    WriteFile(store_.BarSetPath(), "TPF0\x0bTActionBars\x01");
    dialogs_.answers = {answer};
    dialogs_.asked.clear();
    // The answer decides about the file alone; with either one no layout is read and the built-in
    // one stays.
    EXPECT_FALSE(store_.ReadSettings().bars.bars);
    ASSERT_EQ(dialogs_.asked.size(), 1u);
    EXPECT_EQ(dialogs_.asked[0].buttons, platform::DialogButtons::kYesNo);
    EXPECT_EQ(std::filesystem::exists(store_.BarSetPath()), kept);
  }
}

// Each file in turn cannot be written: it alone is reported, every other file is written as a
// store without the fault writes it, and nothing is said yet (the caller reports once).
TEST_F(SettingsStoreTest, FileThatCannotBeWrittenLeavesTheOthersWritten) {
  const Settings s = EveryValueChanged(Home());
  testing_support::TempDir reference_dir;
  // Home and working folder are the same here, so all the reference files lie in one folder and
  // can be found by file name.
  const SettingsStore reference(reference_dir.path(), reference_dir.path(), commands_, dialogs_);
  ASSERT_TRUE(reference.WriteSettings(s).empty());
  const std::vector<std::filesystem::path> files = {store_.Set1Path(),    store_.Set2Path(),
                                                    store_.BandPosPath(), store_.SiteNamesPath(),
                                                    store_.BarSetPath(),  store_.RssUrlPath()};
  for (const std::filesystem::path& blocked : files) {
    SCOPED_TRACE(blocked.filename().string());
    // remove_all is needed because the name blocked in the round before is now a folder with a
    // child, which remove would refuse to delete.
    for (const std::filesystem::path& file : files) std::filesystem::remove_all(file);
    Block(blocked);
    EXPECT_EQ(store_.WriteSettings(s), std::vector<std::filesystem::path>{blocked});
    for (const std::filesystem::path& file : files) {
      if (file == blocked) continue;
      EXPECT_EQ(common::ReadWholeFile(file),
                common::ReadWholeFile(reference_dir.path() / file.filename()))
          << file.filename();
    }
    EXPECT_TRUE(dialogs_.asked.empty());
  }
}

TEST_F(SettingsStoreTest, KeptUnreadableBarFileIsLeftAsItIsUntilTheBarsChange) {
  const std::string foreign = "TPF0\x0bTActionBars\x01";
  WriteFile(store_.BarSetPath(), foreign);
  dialogs_.answers = {platform::DialogAnswer::kNo};
  Settings s = store_.ReadSettings();
  // The refusal to delete travels in the settings themselves, so the later write knows that the
  // file is to be spared.
  EXPECT_TRUE(s.bars.keep_unreadable_bar_file);
  s.bars.bars = DefaultBarLayout();  // what the window holds
  EXPECT_TRUE(store_.WriteSettings(s).empty());
  EXPECT_EQ(common::ReadWholeFile(store_.BarSetPath()), foreign);

  // The flag is still set from the read. A layout that differs from the built-in one takes
  // precedence over it, and the foreign file is replaced.
  s.bars.bars->toolbar.pop_back();  // the user rearranged the bars
  EXPECT_TRUE(store_.WriteSettings(s).empty());
  EXPECT_EQ(store_.ReadSettings().bars.bars, s.bars.bars);
}

// A portable home moved elsewhere still opens its own help page and list folder.
TEST(SettingsStoreHomeTest, PlacesInsideAMovedHomeFollowIt) {
  testing_support::TempDir dir;
  CommandTable commands(VorlaneCommands());
  platform::ScriptedDialogs dialogs;
  const std::filesystem::path old_home = dir.path() / "old";
  const std::filesystem::path new_home = dir.path() / common::PathFromCp932(Sj("新しい"));
  // Only the old home is created; the rename below brings the new one into being with the files
  // already in it.
  std::filesystem::create_directories(old_home);
  {
    const SettingsStore store(old_home, old_home, commands, dialogs);
    Settings s = DefaultSettings(old_home);
    s.sources.quote_url_head = common::PathToCp932(old_home / "kabu");  // not a place setting
    ASSERT_TRUE(store.WriteSettings(s).empty());
    const common::IniFile ini(store.Set1Path());
    // Places inside the home are stored relative to it, which is what lets them follow a move.
    EXPECT_EQ(ini.ReadString("Setup", "Homepage", ""), "file:./help.html");
    EXPECT_EQ(ini.ReadString("Setup", "Folder", ""), "./");
  }
  std::filesystem::rename(old_home, new_home);
  const SettingsStore store(new_home, new_home, commands, dialogs);
  const Settings s = store.ReadSettings();
  EXPECT_EQ(s.shell.home_page, common::HelpPageUrl(new_home));
  EXPECT_EQ(s.harvest.local_start_folder, common::PathToCp932(new_home) + "/");
  // This value also began with the old home, but it is stored word for word and so still names the
  // old place.
  EXPECT_EQ(s.sources.quote_url_head, common::PathToCp932(old_home / "kabu"));
}

TEST(SettingsStoreHomeTest, UnwritableHomeFailsEveryFileAndCreatesNothing) {
  testing_support::TempDir dir;
  CommandTable commands(VorlaneCommands());
  platform::ScriptedDialogs dialogs;
  // A home below a regular file cannot be written, even by root.
  ASSERT_TRUE(common::WriteFileAtomic(dir.path() / "file", "x"));
  const std::filesystem::path home = dir.path() / "file" / "home";
  SettingsStore store(home, home, commands, dialogs);
  Settings s = store.ReadSettings();
  // Both are optional and were left empty by the read, so they are filled in to give their files
  // something to write.
  s.bars.bands = DefaultStoredBands();
  s.sources.site_names = std::vector<std::string>{"a"};
  // The failures are compared in order as well, so the files have to be tried in this sequence and
  // no failure may end the run early.
  EXPECT_EQ(store.WriteSettings(s),
            (std::vector<std::filesystem::path>{store.Set1Path(), store.Set2Path(),
                                                store.BandPosPath(), store.SiteNamesPath(),
                                                store.BarSetPath(), store.RssUrlPath()}));
  // The regular file in the way must not be replaced by a folder in the attempt to reach the home.
  EXPECT_EQ(common::ReadWholeFile(dir.path() / "file"), "x");
}

}  // namespace
}  // namespace vorlane
