/*
 * Checks how a keyword becomes part of a search address, first through EncodedKeyword alone and
 * then through the whole model. The model tests write site files and the names list into a
 * temporary home, start a headless vorlane over it, and read the outcome from the recorded
 * navigations and the model's own lists. The home has to be filled before the model starts, since
 * the selector's sites are taken from it then.
 */
#include "browser/sources/keyword_search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browser/shell/support/model_fakes.h"
#include "browser/sites/support/kiv_files.h"
#include "common/file_io.h"
#include "common/ini_file.h"
#include "common/sj.h"
#include "support/temp_dir.h"

namespace vorlane {
namespace {

using common::Sj;
using testing_fakes::HeadlessVorlane;
using testing_fakes::ModelFakes;
using testing_kiv::KivFields;
using testing_kiv::WriteSite;

struct EncodingCase {
  const char* name;
  std::string keyword;  // CP932
  std::string encoding;
  std::string encoded;
};

class KeywordEncoding : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(KeywordEncoding, PercentEncodesTheKeywordInTheSitesCodeSet) {
  EXPECT_EQ(EncodedKeyword(GetParam().keyword, GetParam().encoding), GetParam().encoded);
}

// The label is matched exactly: "none", an empty label and "UTF" in capitals all give the CP932
// bytes 93 FA 96 7B 8C EA for 日本語, while "utf" gives the UTF-8 ones. A space becomes a plus, and
// even the marks - . _ ~ are percent-encoded.
INSTANTIATE_TEST_SUITE_P(
    Sites, KeywordEncoding,
    ::testing::Values(EncodingCase{"space_as_plus", "red apple", "sjis", "red+apple"},
                      EncodingCase{"marks_encoded", "a-b.c_d~", "sjis", "a%2Db%2Ec%5Fd%7E"},
                      EncodingCase{"sjis", Sj("日本語"), "sjis", "%93%FA%96%7B%8C%EA"},
                      EncodingCase{"none_as_sjis", Sj("日本語"), "none", "%93%FA%96%7B%8C%EA"},
                      EncodingCase{"empty_as_sjis", Sj("日本語"), "", "%93%FA%96%7B%8C%EA"},
                      EncodingCase{"utf_in_capitals_as_sjis", Sj("日本語"), "UTF",
                                   "%93%FA%96%7B%8C%EA"},
                      EncodingCase{"utf", Sj("日本語 x"), "utf", "%E6%97%A5%E6%9C%AC%E8%AA%9E+x"},
                      EncodingCase{"euc", Sj("日本語 x"), "euc", "%C6%FC%CB%DC%B8%EC+x"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KeywordEncodingTest, ACharacterTheSiteCodeSetLacksGoesAsItsReference) {
  // U+D55C is 54620 in decimal. Neither sjis nor euc has it, so the text &#54620; is sent, with
  // its &, # and ; percent-encoded; utf sends the character's three bytes.
  EXPECT_EQ(EncodedKeyword("&#xD55C;", "sjis"), "%26%2354620%3B");
  EXPECT_EQ(EncodedKeyword("&#xD55C;", "euc"), "%26%2354620%3B");
  EXPECT_EQ(EncodedKeyword("&#xD55C;", "utf"), "%ED%95%9C");
}

class KeywordSearchTest : public ::testing::Test {
 protected:
  // A failed ASSERT here returns only from this helper; the calling test is marked failed but runs
  // on.
  void Names(const std::string& lines) {
    ASSERT_TRUE(common::WriteFileAtomic(home_ / "Vn_sheng.csv", lines));
  }
  testing_support::TempDir home_;
  ModelFakes fakes_;
};

TEST_F(KeywordSearchTest, TheSelectorOffersTheListedSitesWhoseFileExists) {
  KivFields f;
  WriteSite(home_.path(), "Alpha", f);
  WriteSite(home_.path(), "beta", f);
  WriteSite(home_.path() / "Pageif", "Nested", f);  // Pageif/Pageif/Nested.kiv
  std::filesystem::create_directories(home_ / "Pageif" / "sub");
  ASSERT_TRUE(
      common::WriteFileAtomic(home_ / "Pageif" / "sub" / "Gamma.kiv", testing_kiv::KivText(f)));
  // The list decides order and spelling: "Beta" comes first and keeps its capital though the file
  // is beta.kiv. Gamma and Nested lie too deep and Missing has no file, so all three drop out.
  Names("Gamma\r\nBeta\r\nAlpha\r\nMissing\r\nNested\r\n");
  HeadlessVorlane vorlane(fakes_, home_.path());
  vorlane.Start();
  EXPECT_EQ(vorlane.model.Sites().Names(), (std::vector<std::string>{"Beta", "Alpha"}));
  EXPECT_EQ(vorlane.model.Sites().Index(), 0);
}

TEST_F(KeywordSearchTest, WithoutTheNamesFileTheSelectorStaysEmptyAndTheFileUnwritten) {
  WriteSite(home_.path(), "Alpha", KivFields{});
  {
    // The inner block destroys the model before the check, so a write made on the way out would be
    // noticed too.
    HeadlessVorlane vorlane(fakes_, home_.path());
    vorlane.Start();
    EXPECT_TRUE(vorlane.model.Sites().Names().empty());
  }
  EXPECT_FALSE(std::filesystem::exists(home_ / "Vn_sheng.csv"));
}

TEST_F(KeywordSearchTest, EnterOpensTheQueryAndStartsASeries) {
  KivFields f;
  f.encoding = "euc";
  f.link = "http://127.0.0.1/s?q=";
  f.taillink = "&n=10";
  WriteSite(home_.path(), "Euc", f);
  Names("Euc\r\n");
  HeadlessVorlane vorlane(fakes_, home_.path());
  vorlane.Start();
  VorlaneModel& m = vorlane.model;
  // Leftovers of an earlier series, planted so that the emptiness checks after the search prove a
  // reset.
  m.Lists().visited_urls.Add("http://old/");
  m.Lists().top.Append(std::vector<std::string>{"0", "http://old/", "-", "-", "-", "0", "o"});
  m.Pages().Scrolls().Remember("http://old/", 300);
  // The keyword is already the second entry; the search must move it to the front without doubling
  // it.
  m.KeywordBox().SetEntries({"b", Sj("日本 語")});
  // The trailing line break must reach neither the address nor the box's final text.
  m.KeywordBox().SetText(Sj("日本 語") + "\r\n");

  m.SearchKeyword();
  EXPECT_EQ(fakes_.Navigations().back(), "http://127.0.0.1/s?q=%C6%FC%CB%DC+%B8%EC&n=10");
  EXPECT_EQ(m.KeywordBox().Text(), Sj("日本 語"));
  EXPECT_EQ(m.KeywordBox().Entries(), (std::vector<std::string>{Sj("日本 語"), "b"}));
  EXPECT_TRUE(m.Lists().top.Empty());
  EXPECT_EQ(m.Lists().visited_urls.Size(), 0u);
  EXPECT_TRUE(m.Pages().Scrolls().ScrollUrls().empty());
  EXPECT_TRUE(m.Series().SeriesPending);
  EXPECT_EQ(m.Site().encoding, "euc");
  // The settings were saved with the search.
  const std::string stored =
      common::IniFile(home_ / "Vn_set1.ini").ReadString("Setup", "Searchword", "");
  EXPECT_NE(stored.find(Sj("日本 語")), std::string::npos) << stored;
}

TEST_F(KeywordSearchTest, AKeywordSiteWithAnEmptyBoxDoesNothingANoKeywordSiteOpensItsLink) {
  KivFields keyword;
  keyword.link = "http://127.0.0.1/k?q=";
  WriteSite(home_.path(), "Keyword", keyword);
  KivFields fixed;
  fixed.type = "nokeyword";
  fixed.link = "http://127.0.0.1/fixed.html";
  fixed.taillink = "&ignored";
  WriteSite(home_.path(), "Fixed", fixed);
  Names("Keyword\r\nFixed\r\n");
  HeadlessVorlane vorlane(fakes_, home_.path());
  vorlane.Start();
  VorlaneModel& m = vorlane.model;
  // Starting up may already have navigated, so the test compares counts instead of expecting none.
  const std::size_t opened = fakes_.Navigations().size();
  m.SearchKeyword();
  EXPECT_EQ(fakes_.Navigations().size(), opened);
  EXPECT_FALSE(m.Series().SeriesPending);

  m.ChooseSite(1);
  m.SearchKeyword();
  // A site of type "nokeyword" opens its bare link: the taillink is left off, yet a series still
  // starts.
  EXPECT_EQ(fakes_.Navigations().back(), "http://127.0.0.1/fixed.html");
  EXPECT_TRUE(m.Series().SeriesPending);
}

TEST_F(KeywordSearchTest, ASiteWhoseFileWentAwayKeepsThePreviousSitesRules) {
  KivFields a;
  a.link = "http://127.0.0.1/a?q=";
  a.next_words = {"Next"};
  WriteSite(home_.path(), "A", a);
  WriteSite(home_.path(), "B", KivFields{});
  Names("A\r\nB\r\n");
  HeadlessVorlane vorlane(fakes_, home_.path());
  vorlane.Start();
  VorlaneModel& m = vorlane.model;
  m.ChooseSite(0);
  // Removed only after the start, so B is still listed and choosing it meets a file that cannot be
  // read.
  std::filesystem::remove(home_ / "Pageif" / "B.kiv");
  m.ChooseSite(1);
  EXPECT_EQ(m.Site().link, "http://127.0.0.1/a?q=");
  EXPECT_EQ(m.Site().nextWords, std::vector<std::string>{"Next"});
  m.KeywordBox().SetText("x");
  m.SearchKeyword();
  EXPECT_EQ(fakes_.Navigations().back(), "http://127.0.0.1/a?q=x");
}

TEST_F(KeywordSearchTest, SitesAreSelectedByNameLetterCaseIgnored) {
  WriteSite(home_.path(), "Alpha", KivFields{});
  WriteSite(home_.path(), "Beta", KivFields{});
  Names("Alpha\r\nBeta\r\n");
  HeadlessVorlane vorlane(fakes_, home_.path());
  vorlane.model.FormCreate();
  EXPECT_TRUE(vorlane.model.SelectSite("beta"));
  EXPECT_EQ(vorlane.model.Sites().Index(), 1);
  // A name not in the list returns false and leaves the earlier selection at 1.
  EXPECT_FALSE(vorlane.model.SelectSite("Gamma"));
  EXPECT_EQ(vorlane.model.Sites().Index(), 1);
}

}  // namespace
}  // namespace vorlane
