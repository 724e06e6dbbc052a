/*
 * Covers the search engine table kept in zarn_ser.ini: reading it with built-in defaults, writing
 * it back and choosing an entry. The table has a fixed number of slots, and its index counts from
 * 0 while slot names count from 1. Each test starts without the file, so whatever
 * ReadSearchEngines returns comes from the defaults or from what the test wrote.
 */
#include "crawler/shell/search_engines.h"

#include <gtest/gtest.h>

#include "common/file_io.h"
#include "common/sj.h"
#include "support/temp_dir.h"

namespace zarn {
namespace {

class SearchEnginesTest : public ::testing::Test {
 protected:
  std::filesystem::path Ini() const { return dir_ / "zarn_ser.ini"; }
  testing_support::TempDir dir_;
};

TEST_F(SearchEnginesTest, MissingFileGivesFiveEnginesAndSlotOne) {
  const SearchEngineTable t = ReadSearchEngines(common::IniFile(Ini()));
  EXPECT_EQ(t.index, 0);
  const char* titles[] = {"yahooJ_p", "yahooJ", "msn", "goo"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(t.entries[i].title, titles[i]);
  EXPECT_EQ(t.entries[4].title, common::Sj("Google(Web全体)"));
  const char* tails[] = {"/bin/query?p=", "/bin/search?p=", "/results.aspx?q=", "/web.jsp?TAB=&MT=",
                         "/search?num=100&hl=ja&q="};
  const char* codes[] = {"", "", "u", "e", ""};
  for (int i = 0; i < 5; ++i) {
    const std::string& front = t.entries[i].front;
    // rfind with start position 0 can match only at the beginning, so this is a prefix test. Only
    // the scheme and the tail of each address are pinned, not the host.
    EXPECT_EQ(front.rfind("https://", 0), 0u) << front;
    EXPECT_TRUE(front.ends_with(tails[i])) << front;
    EXPECT_EQ(t.entries[i].code, codes[i]);
    EXPECT_EQ(t.entries[i].back, "");
  }
  // Unused slots hold "-" as their title and are otherwise empty; they are filled in, not left
  // out.
  for (int i = 5; i < kSearchEngineSlots; ++i) {
    EXPECT_EQ(t.entries[i], (SearchEngineSlot{"-", "", "", ""})) << "slot " << i + 1;
  }
}

TEST_F(SearchEnginesTest, FirstExitWritesTheFullTable) {
  SearchEngineTable t = ReadSearchEngines(common::IniFile(Ini()));
  // Index 6 is slot 7, one of the unused slots, so the round trip also covers an entry with all
  // four fields set.
  t.entries[6] = {common::Sj("自作"), "http://127.0.0.1/s?q=", "&x=1", "u"};
  t.index = 6;
  common::IniFile out(Ini());
  WriteSearchEngines(t, out);
  ASSERT_TRUE(out.Save());

  common::IniFile ini(Ini());
  for (const char* section : {"title", "Urlf", "Urlb", "code"}) {
    // Nine keys in each section show that unused slots are written too, not just those with an
    // engine.
    EXPECT_EQ(ini.ReadSection(section).size(), 9u) << section;
  }
  const SearchEngineTable r = ReadSearchEngines(ini);
  EXPECT_EQ(r.entries, t.entries);
  EXPECT_EQ(r.index, 6);
  EXPECT_EQ(r.Chosen().front, "http://127.0.0.1/s?q=");
}

TEST_F(SearchEnginesTest, IndexOutsideTheSlotsChoosesSlotOne) {
  // With nine slots the valid indexes are 0 to 8, so "9" is the first one past the end. Negative
  // and non-numeric values fall back to 0 in the same way.
  for (const char* index : {"9", "-1", "x"}) {
    ASSERT_TRUE(common::WriteFileAtomic(Ini(), std::string("[Form]\r\nindex=") + index + "\r\n"));
    EXPECT_EQ(ReadSearchEngines(common::IniFile(Ini())).index, 0) << index;
  }
}

}  // namespace
}  // namespace zarn
