#include "crawler/crawl/page_title.h"

#include <gtest/gtest.h>

#include <string>

#include "common/sj.h"

namespace zarn {
namespace {

using common::Sj;

struct TextCase {
  std::string input;
  std::string expected;
};

TEST(CleanTitleTest, ReplacesInItsOrder) {
  const TextCase cases[] = {
      {"A\tB - C/D.E", "A B C D E"},
      {"line\r\nbreak", "linebreak"},
      {"a*b?c\"d|e:f;g\\h", "a b c d e f g h"},
      {"Tom&nbspand&quotJerry&lt3&gt", "Tom and Jerry3"},
      // Three blanks become one, then two become one: a run of five leaves two.
      {"a    b", "a b"},
      {"a     b", "a  b"},
      {Sj("桜・写真　集"), Sj("桜 写真 集")},
      // A trail byte 0x5C (the second byte of "ソ") is not a backslash.
      {Sj("ソフト"), Sj("ソフト")},
  };
  for (const TextCase& c : cases) EXPECT_EQ(CleanTitle(c.input), c.expected) << c.input;
}

TEST(CleanTitleTest, DropsControlCharactersAnywhereAndKeepsCharactersBeyondCp932) {
  const TextCase cases[] = {
      {"bell\x07 and \x1b[1mesc\x7f", "bell and [1mesc"},
      // After a lead byte a line break or tab is no trail byte, and goes all the same.
      {"\x83\r\n\x83\t-x", "\x83\x83 x"},
      {"Pok&#xE9;mon &#x1F600;;&#x20BB7;", "Pok&#xE9;mon &#x1F600; &#x20BB7;"},
      {"a;&#x41;", "a &#x41 "},  // a literal reference is text like any other
  };
  for (const TextCase& c : cases) EXPECT_EQ(CleanTitle(c.input), c.expected) << c.input;
}

TEST(PageTitleTest, LinkPageTitleAndOnTopic) {
  EXPECT_TRUE(IsLinkPageTitle("Search Results for cats"));
  EXPECT_TRUE(IsLinkPageTitle("My LINKS"));
  EXPECT_TRUE(IsLinkPageTitle(Sj("写真の検索")));
  EXPECT_TRUE(IsLinkPageTitle(Sj("相互リンク集")));
  EXPECT_FALSE(IsLinkPageTitle("My cat photos"));

  EXPECT_EQ(FirstKeywordWord("Photo album"), "Photo");
  EXPECT_EQ(FirstKeywordWord("Photo"), "Photo");
  EXPECT_EQ(FirstKeywordWord(" photo album"), " photo album");
  EXPECT_TRUE(IsOnTopic("My PHOTO page", FirstKeywordWord("photo album")));
  EXPECT_FALSE(IsOnTopic("My pictures", FirstKeywordWord("photo album")));
  EXPECT_FALSE(IsOnTopic("anything", ""));

  EXPECT_EQ(Explanation("My cats", true), "My cats-");
  EXPECT_EQ(Explanation("My cats", false), "");
  EXPECT_EQ(Explanation("", true), "");
}

TEST(KeywordCandidatesTest, CleansAndRejects) {
  const TextCase cases[] = {
      {"Cherry Blossom Photos [2024]", "cherry blossom photos 2024 "},
      // Greetings and page words go; what is left is too short.
      {"Welcome to My Homepage", ""},
      {"NEWS cat pictures (new!)", "cat pictures "},
      {Sj("桜の写真とお花見のページ"), Sj("桜 写真とお花見 ")},
      {Sj("【公式】写真／画像、まとめ"), Sj("公式写真画像 まとめ")},
      // Addresses, equations and undecoded text are not words.
      {"contact me at mail@host now", ""},
      {"number #1 hits of the year", ""},
      {"x=1 is a long enough title", ""},
      {"photos and images \xA4 here", ""},
      {"nine byte", ""},
  };
  for (const TextCase& c : cases) EXPECT_EQ(KeywordCandidates(c.input), c.expected) << c.input;
}

}  // namespace
}  // namespace zarn
