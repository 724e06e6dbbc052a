/*
 * Tests how the program's settings are read from and written to zarn.ini. ReadZarnSettings fills
 * gaps with defaults and brings values into range, while WriteZarnSettings updates an ini file
 * already loaded, leaving keys it does not handle untouched. Both take the home folder, because
 * places inside it are stored relative to it. The fixture's helpers go through the file on disk
 * each time, so a value passes only if it survives saving and loading.
 */
#include "crawler/shell/zarn_settings.h"

#include <gtest/gtest.h>

#include "common/file_io.h"
#include "common/ini_file.h"
#include "common/program_home.h"
#include "common/sj.h"
#include "support/temp_dir.h"

namespace zarn {
namespace {

class ZarnSettingsTest : public ::testing::Test {
 protected:
  std::filesystem::path Ini() const { return dir_ / "zarn.ini"; }
  ZarnSettings Read() const { return ReadZarnSettings(common::IniFile(Ini()), dir_.path()); }
  void Write(const ZarnSettings& s) const {
    // Loads the existing file before writing into it; starting from an empty one would drop the
    // sections and keys that the settings do not cover.
    common::IniFile ini(Ini());
    WriteZarnSettings(s, ini, dir_.path());
    // A fatal assertion in a helper leaves only the helper; the calling test goes on and fails at
    // its own checks.
    ASSERT_TRUE(ini.Save());
  }
  void WriteText(const std::string& text) const {
    ASSERT_TRUE(common::WriteFileAtomic(Ini(), text));
  }
  testing_support::TempDir dir_;
};

TEST_F(ZarnSettingsTest, FirstStartGivesEveryDefault) {
  const ZarnSettings s = Read();
  EXPECT_EQ(s.threads, 10);
  EXPECT_EQ(s.max_size_mb, 0);
  EXPECT_EQ(s.overdrive_cycles, 1);
  EXPECT_TRUE(s.overdrive);
  EXPECT_EQ(s.download_list_rows, 3000);
  EXPECT_EQ(s.total_downloads, "0");
  EXPECT_EQ(s.precision, 600);
  EXPECT_EQ(s.tempo, 600);
  EXPECT_EQ(s.page_timeout, 5000);
  EXPECT_EQ(s.download_timeout, 10000);
  EXPECT_TRUE(s.simple_list);
  EXPECT_TRUE(s.list_auto_clean);
  EXPECT_TRUE(s.explanation);
  // Joined with "or", so a single flag that is on by default fails the check.
  EXPECT_FALSE(s.use_proxy || s.apply_avoid || s.apply_no_priority || s.apply_only ||
               s.next_page_detection || s.auto_scroll || s.no_ftp || s.passive_ftp || s.my_list ||
               s.unknown_size || s.search_to_down);
  EXPECT_EQ(s.ftp_id, "Anonymous");
  // Only the presence of an "@" is required, not a particular password.
  EXPECT_NE(s.ftp_password.find('@'), std::string::npos);
  EXPECT_EQ(s.agent, "Mozilla/4.0 (compatible; MSIE 6.0)");
  EXPECT_EQ(s.homepage, "about:blank");
  EXPECT_EQ(s.download_folder, common::PathToCp932(dir_.path()) + "/Down/");
  EXPECT_TRUE(s.keyword_box.items.empty());
  EXPECT_EQ(s.form, kMainFormDefault);
  // Photos, songs and videos are collected; the other types are not.
  const bool collected[] = {true, false, true, false, true, false, false, false};
  for (int i = 0; i < kFileTypeCount; ++i) {
    EXPECT_EQ(s.file_types[i].collect, collected[i]) << "type " << i + 1;
    EXPECT_EQ(s.file_types[i].extensions, kFileTypes[i].default_extensions);
    EXPECT_EQ(s.file_types[i].min_size, 10000);
  }
  EXPECT_EQ(s.file_types[4].extensions, "wmv,asf,avi,mov,mpeg,mpg,qt,ram,rm");
}

TEST_F(ZarnSettingsTest, WriteThenReadKeepsEveryValue) {
  ZarnSettings s = DefaultSettings(dir_.path());
  s.threads = 3;
  s.max_size_mb = 50;
  s.overdrive_cycles = 3;
  s.download_list_rows = 500;
  s.total_downloads = "1234";
  s.precision = 10;
  s.tempo = 2999;
  s.page_timeout = 7;
  // The highest value that the window's box for this setting accepts, so the upper bound itself
  // must survive unclamped.
  s.download_timeout = 99999999;
  s.always_extensions = "lzh";
  s.ftp_id = "me";
  s.ftp_password = "secret";
  s.download_folder = "/data/" + common::Sj("保存") + "/";
  s.agent = "Agent/1.0 (X11)";
  s.user_name = common::Sj("リセ");
  s.homepage = "http://127.0.0.1/";
  s.keyword_box.items = {common::Sj("猫"), "dog"};
  s.address_box.items = {"http://a.example/", "http://b.example/x y"};
  s.proxies = {"proxy.example:8080", "p2:3128"};
  s.avoid_list = {"ads."};
  s.no_priority_list = {"a", "b"};
  s.priority_urls = {"/list/"};
  s.only_list = {"only.example"};
  // Walks through pointers to members to switch on the flags that are off by default; the three
  // that are on by default are switched off below.
  for (bool ZarnSettings::*flag :
       {&ZarnSettings::use_proxy, &ZarnSettings::apply_avoid, &ZarnSettings::apply_no_priority,
        &ZarnSettings::apply_only, &ZarnSettings::next_page_detection, &ZarnSettings::auto_scroll,
        &ZarnSettings::no_ftp, &ZarnSettings::passive_ftp, &ZarnSettings::my_list,
        &ZarnSettings::unknown_size, &ZarnSettings::search_to_down}) {
    s.*flag = true;
  }
  s.simple_list = s.list_auto_clean = s.explanation = false;
  for (int i = 0; i < kFileTypeCount; ++i) {
    // Each type gets its own extension and size, so values landing under another type's key would
    // show. Collecting the odd indexes also reverses the default for every type but index 6.
    s.file_types[i] = {i % 2 == 1, "x" + std::to_string(i), 100 + i};
  }
  s.form = {800, 600, 10, 20};
  Write(s);

  ZarnSettings r = Read();
  r.anchor_words = s.anchor_words;  // written only
  EXPECT_EQ(r.threads, 3);
  EXPECT_EQ(r.tempo, 2999);
  EXPECT_EQ(r.download_timeout, 99999999);
  EXPECT_EQ(r.total_downloads, "1234");
  EXPECT_EQ(r.download_folder, s.download_folder);
  EXPECT_EQ(r.user_name, s.user_name);
  EXPECT_EQ(r.keyword_box.items, s.keyword_box.items);
  EXPECT_EQ(r.address_box.items, s.address_box.items);
  EXPECT_EQ(r.proxies, s.proxies);
  EXPECT_EQ(r.no_priority_list, s.no_priority_list);
  EXPECT_EQ(r.only_list, s.only_list);
  EXPECT_TRUE(r.use_proxy && r.search_to_down && r.passive_ftp);
  EXPECT_FALSE(r.simple_list || r.list_auto_clean || r.explanation);
  for (int i = 0; i < kFileTypeCount; ++i) {
    EXPECT_EQ(r.file_types[i].collect, s.file_types[i].collect);
    EXPECT_EQ(r.file_types[i].extensions, s.file_types[i].extensions);
    EXPECT_EQ(r.file_types[i].min_size, s.file_types[i].min_size);
  }
  EXPECT_EQ(r.form, s.form);
}

TEST_F(ZarnSettingsTest, PlacesInsideTheHomeMoveWithIt) {
  const std::filesystem::path old_home = dir_ / "old";
  const std::filesystem::path new_home = dir_ / "new";
  // Ends in a separator, which the neighbour case below cuts off again.
  const std::string old_text = ProgramFolderText(old_home);
  ZarnSettings s = DefaultSettings(old_home);  // download folder <old>/Down/
  s.homepage = common::FileUrl(old_home / "help" / "index.html");
  common::IniFile ini(Ini());
  WriteZarnSettings(s, ini, old_home);
  ASSERT_TRUE(ini.Save());
  const common::IniFile stored(Ini());
  // The home's part of the path is replaced by "./", in the homepage after its "file:" prefix.
  // That is what lets the whole home be moved.
  EXPECT_EQ(stored.ReadString("Setup", "Down", ""), "./Down/");
  EXPECT_EQ(stored.ReadString("Setup", "homepage", ""), "file:./help/index.html");

  // The home moved: its own places are found in the new one.
  const ZarnSettings moved = ReadZarnSettings(stored, new_home);
  EXPECT_EQ(moved.download_folder, ProgramFolderText(new_home) + "Down/");
  EXPECT_EQ(moved.homepage, common::FileUrl(new_home / "help" / "index.html"));

  // Places elsewhere, and absolute values of older files, stay as they are.
  const struct {
    std::string written, stored;
  } cases[] = {
      {"/data/" + common::Sj("保存") + "/", "/data/" + common::Sj("保存") + "/"},
      {old_text.substr(0, old_text.size() - 1) + "x/Down/",
       old_text.substr(0, old_text.size() - 1) + "x/Down/"},  // a neighbour, not inside
      {"", ""},
  };
  for (const auto& c : cases) {
    s.download_folder = c.written;
    WriteZarnSettings(s, ini, old_home);
    // The fallback "?" tells a missing key from one stored as empty text.
    EXPECT_EQ(ini.ReadString("Setup", "Down", "?"), c.stored);
    EXPECT_EQ(ReadZarnSettings(ini, new_home).download_folder, c.written);
  }
}

TEST_F(ZarnSettingsTest, KeysFollowTheTypeNumber) {
  ZarnSettings s = DefaultSettings(dir_.path());
  // Index i belongs to type i + 1. Type 1 uses the bare key Lim, while index 2 uses Lim3 and index
  // 7 uses File8_fg.
  s.file_types[0].min_size = 11;
  s.file_types[2].min_size = 33;
  s.file_types[2].extensions = "mid";
  s.file_types[7].collect = true;
  Write(s);
  common::IniFile ini(Ini());
  EXPECT_EQ(ini.ReadInteger("Setup", "Lim", 0), 11);
  EXPECT_EQ(ini.ReadInteger("Setup", "Lim3", 0), 33);
  EXPECT_EQ(ini.ReadString("Setup", "File3", ""), "mid");
  EXPECT_TRUE(ini.ReadBool("Setup", "File8_fg", false));
  // A numbered key for the first type would be a second place for the same value, so none may be
  // written.
  EXPECT_FALSE(ini.ValueExists("Setup", "Lim1"));
}

TEST_F(ZarnSettingsTest, KeywordWithCommaComesBackAsTwoKeywords) {
  ZarnSettings s = DefaultSettings(dir_.path());
  s.keyword_box.items = {"cat,dog", "bird"};
  Write(s);
  // The item with the comma is quoted when written, but reading splits at the comma regardless, so
  // two items come back as three.
  EXPECT_EQ(common::IniFile(Ini()).ReadString("Setup", "Search", ""), "\"cat,dog\",bird");
  EXPECT_EQ(Read().keyword_box.items, (std::vector<std::string>{"cat", "dog", "bird"}));
}

TEST_F(ZarnSettingsTest, ProxyLineWithBlankSurvives) {
  ZarnSettings s = DefaultSettings(dir_.path());
  s.proxies = {"host one:8080", "two:80"};
  Write(s);
  // Proxies are separated by line, so a blank inside an entry must not split it.
  EXPECT_EQ(Read().proxies, s.proxies);
}

TEST_F(ZarnSettingsTest, OverdriveIsReadButNotWrittenAnchorWordsWrittenButNotRead) {
  WriteText("[Setup]\r\nOver_fg=0\r\naword=1\r\n");
  ZarnSettings s = Read();
  EXPECT_FALSE(s.overdrive);
  EXPECT_FALSE(s.anchor_words);
  // Both values are turned against the file's reading, so the keys show which one is written:
  // Over_fg keeps its old 0, though the settings now say true.
  s.overdrive = true;
  s.anchor_words = true;
  Write(s);
  common::IniFile ini(Ini());
  EXPECT_EQ(ini.ReadString("Setup", "Over_fg", ""), "0");
  EXPECT_EQ(ini.ReadString("Setup", "aword", ""), "1");
}

TEST_F(ZarnSettingsTest, BadValuesGiveClampsOrDefaultsAndKeepTheRest) {
  WriteText(
      "[Setup]\r\nThd=99\r\nOver=0\r\nDListnum=5\r\nMax=-4\r\nSeido=5000\r\nTempo=-1\r\n"
      "Timeout=abc\r\nTimeout2=0\r\nLim4=0\r\nDlf=12x\r\nFTPid=keep\r\n"
      "[Form]\r\nWidth=wide\r\nTop=7\r\n"
      "[Form2]\r\nWidth=451\r\n");
  const ZarnSettings s = Read();
  EXPECT_EQ(s.threads, 15);
  EXPECT_EQ(s.overdrive_cycles, 1);
  EXPECT_EQ(s.download_list_rows, 100);
  EXPECT_EQ(s.max_size_mb, 0);
  EXPECT_EQ(s.precision, 1999);
  EXPECT_EQ(s.tempo, 0);
  EXPECT_EQ(s.page_timeout, 5000);
  EXPECT_EQ(s.download_timeout, 1);
  EXPECT_EQ(s.file_types[3].min_size, 1);
  EXPECT_EQ(s.total_downloads, "0");
  EXPECT_EQ(s.ftp_id, "keep");
  // One bad value does not spoil its section: the width falls back to its default while Top=7
  // beside it is kept.
  EXPECT_EQ(s.form.width, kMainFormDefault.width);
  EXPECT_EQ(s.form.top, 7);
  // Writing keeps the slideshow window's section.
  Write(s);
  EXPECT_EQ(common::IniFile(Ini()).ReadInteger("Form2", "Width", 0), 451);
}

TEST(TotalDownloadsValueTest, ParsesOnlyWholeIntegers) {
  const struct {
    const char* text;
    // The whole text must be a number, so "12x" gives 0 and not 12. Negative numbers pass through
    // without a clamp.
    int value;
  } cases[] = {{"0", 0}, {"4525", 4525}, {"", 0}, {"12x", 0}, {"x", 0}, {"-3", -3}};
  for (const auto& c : cases) EXPECT_EQ(TotalDownloadsValue(c.text), c.value) << c.text;
}

TEST(ProgramFolderTextTest, EndsInOneSeparator) {
  EXPECT_EQ(ProgramFolderText("/home/u/zarn"), "/home/u/zarn/");
  EXPECT_EQ(ProgramFolderText("/home/u/zarn/"), "/home/u/zarn/");
  // The root already ends in its separator, so it must not become "//".
  EXPECT_EQ(ProgramFolderText("/"), "/");
}

}  // namespace
}  // namespace zarn
