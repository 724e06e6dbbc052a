/*
 * Checks how site files are read into a SiteSetting, how a site name leads to its file and how a
 * folder tree is searched for such files. The read cases work with pairs of helpers: one builds
 * the KivFields that become the file's text, the other the SiteSetting expected from it. Each read
 * starts from a struct that already holds old values and the whole struct is compared, so a
 * leftover value shows up just as a missing one does. The other tests cover a huge file, the
 * template, names differing in case and linked folders.
 */
#include "browser/sites/site_file.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "browser/sites/enum_files.h"
#include "browser/sites/kiv_template.h"
#include "browser/sites/support/kiv_files.h"
#include "common/file_io.h"
#include "common/sj.h"
#include "platform/core/libxml2_xml.h"
#include "support/temp_dir.h"

namespace vorlane {
namespace {

using common::Sj;
using testing_kiv::KivFields;
using testing_kiv::KivText;

// What a previous read left: a read that fails must keep all of it.
SiteSetting Previous() {
  SiteSetting s;
  s.nextWords = {"old"};
  s.evasionLinks = {"ad"};
  s.keyword = true;
  s.encoding = "euc";
  s.link = "http://old.example/?q=";
  s.pattern = "x";
  return s;
}

// What a file with blank boxes reads as. The type box decides the keyword flag: "keyword" sets it,
// while an empty, capitalised or other word leaves it false.
SiteSetting EmptyBoxes(bool keyword) {
  SiteSetting s;
  s.keyword = keyword;
  s.encoding = "sjis";
  return s;
}

SiteSetting EveryField() {
  SiteSetting s;
  s.nextWords = {Sj("次へ"), Sj("次のページ")};
  s.nextLinks = {"start=\\d+"};
  s.evasionWords = {Sj("キャッシュ")};
  s.evasionLinks = {"cache", "/ads/"};
  s.requiredWords = {"a"};
  s.requiredLinks = {"^https?://"};
  s.keyword = true;
  s.nextRegexp = true;
  s.evasionRegexp = false;
  s.requiredRegexp = true;
  s.encoding = "utf";
  s.link = "https://search.example/s?q=";
  s.taillink = "&n=20";
  // The value is the five characters of an ampersand entity, not a bare ampersand. The file
  // therefore has to carry its ampersand escaped, and reading must undo that exactly once.
  s.nextPattern = "&amp;";
  s.nextReplace = "&";
  s.pattern = "^.*url=([^&]+).*$";
  s.replace = "$1";
  return s;
}

// The file side of EveryField; a change to one needs the same change in the other. Text is UTF-8
// here and converted by Sj there, and the flags are words here: "regexp" reads as true, "noregexp"
// as false.
KivFields EveryFieldBoxes() {
  KivFields f;
  f.encoding = "utf";
  f.link = "https://search.example/s?q=";
  f.taillink = "&n=20";
  f.next_regexp = "regexp";
  f.next_links = {"start=\\d+"};
  f.next_words = {"次へ", "次のページ"};
  f.next_pattern = "&amp;";
  f.next_replace = "&";
  f.evasion_regexp = "noregexp";
  f.evasion_links = {"cache", "/ads/"};
  f.evasion_words = {"キャッシュ"};
  f.required_regexp = "regexp";
  f.required_links = {"^https?://"};
  f.required_words = {"a"};
  f.pattern = "^.*url=([^&]+).*$";
  f.replace = "$1";
  return f;
}

struct ReadCase {
  // Becomes part of the test's name, so GoogleTest needs it to be unique and made of letters,
  // digits and underscores.
  const char* name;
  std::optional<std::string> file;  // nullopt: the file does not exist
  bool read;
  SiteSetting expected;
};

class SiteFileRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(SiteFileRead, FillsEveryFieldOrKeepsThePreviousRead) {
  const ReadCase& c = GetParam();
  testing_support::TempDir dir;
  const std::filesystem::path file = dir / "site.kiv";
  if (c.file) {
    ASSERT_TRUE(common::WriteFileAtomic(file, *c.file));
  }
  platform::Libxml2Xml xml;
  // The old values are there to be overwritten or kept as a whole: a read that returns false may
  // not have touched a single field.
  SiteSetting setting = Previous();
  EXPECT_EQ(ReadSiteFile(xml, file, setting), c.read);
  EXPECT_EQ(setting, c.expected);
}

KivFields WithType(std::string type) {
  KivFields f;
  f.type = std::move(type);
  return f;
}

KivFields WithEmptyItem() {
  KivFields f;
  f.next_words = {"次へ", "", "Next"};
  f.evasion_links = {""};
  return f;
}

// A KivFields without a type of its own reads as a keyword site, hence the true. The blank entry
// between the two words is dropped, and a list holding just a blank entry comes back empty.
SiteSetting EmptyItemRead() {
  SiteSetting s = EmptyBoxes(true);
  s.nextWords = {Sj("次へ"), "Next"};
  return s;
}

KivFields WithRegexpWords(const char* next, const char* evasion, const char* required) {
  KivFields f;
  f.next_regexp = next;
  f.evasion_regexp = evasion;
  f.required_regexp = required;
  return f;
}

SiteSetting RegexpFlags(bool next, bool evasion, bool required) {
  SiteSetting s = EmptyBoxes(true);
  s.nextRegexp = next;
  s.evasionRegexp = evasion;
  s.requiredRegexp = required;
  return s;
}

std::string OtherVersion() {
  std::string text = KivText(WithType("nokeyword"));
  // The new text has the same four characters in length. If the version were not found, replace
  // would throw, so the case cannot pass on an unchanged document.
  text.replace(text.find("0.90"), 4, "2.00");
  return text;
}

// A file that parses replaces everything, even when its root has no elements: the result is then a
// default SiteSetting with nothing left of the old one. A file that is absent, empty or not well
// formed returns false and leaves Previous() as it was. The Shift_JIS case counts as not well
// formed because its first byte, 8E, cannot begin a character in the UTF-8 the file declares.
INSTANTIATE_TEST_SUITE_P(
    KivFiles, SiteFileRead,
    ::testing::Values(
        ReadCase{"template_all_boxes_empty", KivText(WithType("")), true, EmptyBoxes(false)},
        ReadCase{"keyword_type", KivText(WithType("keyword")), true, EmptyBoxes(true)},
        ReadCase{"type_in_capitals", KivText(WithType("Keyword")), true, EmptyBoxes(false)},
        ReadCase{"empty_item_skipped", KivText(WithEmptyItem()), true, EmptyItemRead()},
        ReadCase{"regexp_exact_word_only", KivText(WithRegexpWords("Regexp", "regexp", "REGEXP")),
                 true, RegexpFlags(false, true, false)},
        ReadCase{"every_field", KivText(EveryFieldBoxes()), true, EveryField()},
        ReadCase{"another_version_read_alike", OtherVersion(), true, EmptyBoxes(false)},
        ReadCase{"deleted_site", std::nullopt, false, Previous()},
        ReadCase{"empty_file", "", false, Previous()},
        ReadCase{"not_xml", "Pageif is not XML", false, Previous()},
        ReadCase{"unclosed_element", "<?xml version=\"1.0\"?><kiv><usersetting>", false,
                 Previous()},
        ReadCase{"declares_utf8_holds_shift_jis",
                 "<?xml version=\"1.0\" encoding=\"utf-8\"?><kiv><usersetting><globalpage>"
                 "<page><link>\x8e\x9f\x82\xd6</link></page></globalpage></usersetting></kiv>",
                 false, Previous()},
        ReadCase{"root_without_elements", "<kiv version=\"0.90\"/>", true, SiteSetting{}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SiteFileTest, AHugeFileIsReadWithinTheXmlLimitsOrNotAtAll) {
  testing_support::TempDir dir;
  std::string text = KivText(WithType("keyword"));
  // 50 MB of description: beyond what the parser takes in one text.
  const std::string filler(50'000'000, 'x');
  // 14 is the length of the empty description element that is swapped for the filled one.
  text.replace(text.find("<description/>"), 14, "<description>" + filler + "</description>");
  ASSERT_TRUE(common::WriteFileAtomic(dir / "big.kiv", text));
  platform::Libxml2Xml xml;
  SiteSetting setting = Previous();
  const bool read = ReadSiteFile(xml, dir / "big.kiv", setting);
  // Either outcome is accepted, a full read or none; a mixture of old and new values is not. The
  // description has no place in the expected setting, so a full read looks like one with blank
  // boxes.
  EXPECT_EQ(setting, read ? EmptyBoxes(true) : Previous());
}

TEST(SiteFileTest, TheTemplateIsAKivDocumentWithTwoCommentsBeforeItsRoot) {
  platform::Libxml2Xml xml;
  std::unique_ptr<platform::XmlDocument> doc = NewKivDocument(xml);
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->Root()->Name(), "kiv");
  EXPECT_EQ(doc->Root()->Attribute("version"), "0.90");
  const std::string& text = KivTemplateText();
  const std::size_t root = text.find("<kiv ");
  std::size_t comments = 0;
  // When no further comment is found, find returns npos, the largest size_t, which is not below
  // the root's position and so ends the loop.
  for (std::size_t at = text.find("<!--"); at < root; at = text.find("<!--", at + 1)) ++comments;
  EXPECT_EQ(comments, 2u);
  // Every element the reader and the editor use is there, in the template's order.
  for (const char* path :
       {"page/title", "page/link", "page/description", "page/language", "page/date", "page/number",
        "sitesetting/thispage/next/link", "sitesetting/thispage/back/link", "usersetting/thispage",
        "usersetting/globalpage/page/taillink", "usersetting/globalpage/nexturl/link/regexp",
        "usersetting/globalpage/nexturl/regexpreplace", "usersetting/globalpage/evasion/ex",
        "usersetting/globalpage/required/word", "usersetting/globalpage/regexpreplace"}) {
    EXPECT_NE(doc->Root()->Find(path), nullptr) << path;
  }
}

// An existing file wins over the spelling asked for, so "mysearch" leads to MySearch.kiv. Where no
// file matches, as with "other", the path is made from the name as given.
TEST(SiteFileTest, SiteNamesDifferingInCaseNameOneFile) {
  testing_support::TempDir home;
  testing_kiv::WriteSite(home.path(), "MySearch", KivFields{});
  EXPECT_EQ(SiteFilePath(home.path(), "MySearch"), home / "Pageif" / "MySearch.kiv");
  EXPECT_EQ(SiteFilePath(home.path(), "mysearch"), home / "Pageif" / "MySearch.kiv");
  EXPECT_EQ(SiteFilePath(home.path(), "other"), home / "Pageif" / "other.kiv");
}

TEST(EnumFiles3Test, FindsKivFilesInFoldersWithoutADotAndNeverLoops) {
  testing_support::TempDir dir;
  for (const char* file :
       {"a.kiv", "b.txt", "c.kiv.bak", "sub/d.kiv", "sub/deeper/e.kiv", "sub.old/f.kiv", "g.KIV"}) {
    std::filesystem::create_directories((dir / file).parent_path());
    ASSERT_TRUE(common::WriteFileAtomic(dir / file, "<kiv/>"));
  }
  // The link's name has no dot, so the rule that skips sub.old does not keep it out. Following it
  // would list a.kiv again below loop.
  std::filesystem::create_directory_symlink(dir.path(), dir / "loop");
  std::vector<std::filesystem::path> files;
  EnumFiles3(dir.path() / "", files);
  // The extension is matched by its lower-case text anywhere in the name: c.kiv.bak is taken and
  // g.KIV is not. The order is compared too, with a folder's own files ahead of those in its
  // subfolders.
  EXPECT_EQ(files, (std::vector<std::filesystem::path>{dir / "a.kiv", dir / "c.kiv.bak",
                                                       dir / "sub" / "d.kiv",
                                                       dir / "sub" / "deeper" / "e.kiv"}));
}

}  // namespace
}  // namespace vorlane
