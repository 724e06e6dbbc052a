#include <gtest/gtest.h>

#include "browser/sites/site_file.h"
#include "browser/sites/site_file_fields.h"
#include "browser/sites/site_lists.h"
#include "common/file_io.h"
#include "common/sj.h"
#include "platform/core/libxml2_xml.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace vorlane {
namespace {

using Names = std::vector<std::string>;

TEST(SiteListsTest, MovesKeepTheirOrderAndSelectionRules) {
  SiteLists lists;
  lists.Fill({"web"}, {"c", "A", "web", "b", "d"});
  EXPECT_EQ(lists.Source(), (Names{"A", "b", "c", "d"}));  // sorted, the offered one left out
  EXPECT_EQ(lists.Offered(), Names{"web"});

  // Three selected names arrive in reverse order; the source stays sorted and selects the
  // entry at the first selected position.
  lists.Include({0, 1, 3});
  EXPECT_EQ(lists.Offered(), (Names{"web", "d", "b", "A"}));
  EXPECT_EQ(lists.Source(), Names{"c"});
  EXPECT_EQ(lists.SourceCurrent(), 0u);
  // Moving the last entry out leaves nothing selected and nothing to move.
  lists.Include({0});
  EXPECT_TRUE(lists.Source().empty());
  EXPECT_EQ(lists.SourceCurrent(), std::nullopt);
  EXPECT_FALSE(lists.CanInclude());

  lists.Exclude({4, 3});  // "c" and "A" go back, into their sorted places
  EXPECT_EQ(lists.Source(), (Names{"A", "c"}));
  EXPECT_EQ(lists.Offered(), (Names{"web", "d", "b"}));
  EXPECT_EQ(lists.OfferedCurrent(), 2u);  // the position is past the end: the last entry
  lists.Exclude({});
  EXPECT_EQ(lists.OfferedCurrent(), 0u);  // nothing selected: the first entry

  lists.ExcludeAll();
  EXPECT_TRUE(lists.Offered().empty());
  EXPECT_FALSE(lists.CanExclude());
  EXPECT_EQ(lists.Source(), (Names{"A", "b", "c", "d", "web"}));
  lists.AddSaved("B2");
  EXPECT_EQ(lists.Source(), (Names{"A", "b", "B2", "c", "d", "web"}));
  lists.IncludeAll();
  EXPECT_EQ(lists.Offered(), (Names{"A", "b", "B2", "c", "d", "web"}));
}

class SiteFileFieldsTest : public ::testing::Test {
 protected:
  std::filesystem::path FileOf(const std::string& name) {
    return SiteFolder(dir_.path()) / common::PathFromCp932(name + ".kiv");
  }
  testing_support::TempDir dir_;
  platform::Libxml2Xml xml_;
};

TEST_F(SiteFileFieldsTest, ASavedSiteReadsBackInTheEditorAndInTheSearch) {
  SiteFileFields f;
  f.name = common::Sj("猫/検索");
  f.site_url = "https://cats.example/";
  f.description = common::Sj("猫の検索");
  f.date = "2026-12-22T10:00:00+09:00";
  f.encoding = "utf";
  f.link = "https://cats.example/find?q=";
  f.taillink = "&n=20";
  f.next_words = {common::Sj("次へ"), "", "Next"};  // the empty line is not written
  f.next_regexp = "regexp";
  f.next_links = {"page=\\d+"};
  f.next_pattern = "a";
  f.next_replace = "b";
  f.evasion_words = {"ads"};
  f.evasion_links = {"/ads/"};
  f.required_links = {"cats"};
  f.pattern = "x";
  f.replace = "y";
  const SavedSite saved = SaveSiteFileFields(xml_, dir_.path(), f);
  ASSERT_TRUE(saved.saved);
  EXPECT_EQ(saved.name, common::Sj("猫検索"));  // the slash cleaned away

  SiteFileFields back;
  LoadSiteFileFields(xml_, FileOf(saved.name), back);
  SiteFileFields expected = f;
  expected.name = saved.name;
  expected.next_words = {common::Sj("次へ"), "Next"};
  EXPECT_EQ(back, expected);

  SiteSetting setting;
  ASSERT_TRUE(ReadSiteFile(xml_, FileOf(saved.name), setting));
  EXPECT_EQ(setting.link, f.link);
  EXPECT_EQ(setting.taillink, f.taillink);
  EXPECT_EQ(setting.encoding, "utf");
  EXPECT_TRUE(setting.keyword);
  EXPECT_TRUE(setting.nextRegexp);
  EXPECT_FALSE(setting.evasionRegexp);
  EXPECT_EQ(setting.nextWords, expected.next_words);
  EXPECT_EQ(setting.nextLinks, f.next_links);
  EXPECT_EQ(setting.evasionWords, f.evasion_words);
  EXPECT_EQ(setting.requiredLinks, f.required_links);
  EXPECT_EQ(setting.nextPattern, "a");
  EXPECT_EQ(setting.pattern, "x");
}

TEST_F(SiteFileFieldsTest, NamesThatCleanToNothingAreNotSaved) {
  SiteFileFields f;
  f.name = "/:*?";
  EXPECT_FALSE(SaveSiteFileFields(xml_, dir_.path(), f).saved);
  EXPECT_EQ(SaveSiteFileFields(xml_, dir_.path(), f).name, "");
}

TEST_F(SiteFileFieldsTest, ABrokenFileLoadsPartly) {
  SiteFileFields f;
  f.link = "kept";
  f.next_words = {"old"};
  // The first tab's elements are there; the query part is missing.
  ASSERT_TRUE(common::WriteFileAtomic(
      dir_.path() / "part.kiv",
      "<kiv><page><title>T</title><link>L</link><description>D</description>"
      "<date>2004</date></page></kiv>"));
  LoadSiteFileFields(xml_, dir_.path() / "part.kiv", f);
  EXPECT_EQ(f.name, "T");
  EXPECT_EQ(f.date, "2004");
  EXPECT_EQ(f.link, "kept");
  EXPECT_TRUE(f.next_words.empty());  // the item lists are emptied first
  ASSERT_TRUE(common::WriteFileAtomic(dir_.path() / "junk.kiv", "not xml"));
  f.name = "still";
  LoadSiteFileFields(xml_, dir_.path() / "junk.kiv", f);
  EXPECT_EQ(f.name, "still");
}

TEST(SiteFileDateTest, TheEditorsDateForm) {
  std::tm t{};
  t.tm_year = 104;
  t.tm_mon = 5;
  t.tm_mday = 3;
  t.tm_hour = 21;
  t.tm_min = 5;
  t.tm_sec = 9;
  EXPECT_EQ(SiteFileDate(t), "2004-06-03T21:05:09+09:00");
}

}  // namespace
}  // namespace vorlane
