#include "crawler/crawl/examine_link.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace zarn {
namespace {

using namespace std::string_view_literals;

constexpr const char* kPage = "http://h.example/dir/page.html";

enum Kind { kDropped, kOverdrive, kFile, kBoth };

struct LinkCase {
  std::string_view value;
  Kind kind;
  const char* link;  // the final link when not dropped
  bool relative;
};

// Control characters are shown escaped, so that every case has a name of one line.
void PrintTo(const LinkCase& c, std::ostream* os) {
  for (const char ch : c.value) {
    const auto byte = static_cast<unsigned char>(ch);
    if (byte < 0x20 || byte == 0x7f) {
      constexpr char kHex[] = "0123456789abcdef";
      *os << "\\x" << kHex[byte >> 4] << kHex[byte & 15];
    } else {
      *os << ch;
    }
  }
}

Kind KindOf(const LinkVerdict& v) {
  if (v.overdrive_page && v.file) return kBoth;
  if (v.overdrive_page) return kOverdrive;
  if (v.file) return kFile;
  return kDropped;
}

class ExamineLinkTest : public testing::TestWithParam<LinkCase> {};

TEST_P(ExamineLinkTest, SortsTheValue) {
  const LinkCase& c = GetParam();
  const ExtensionSet extensions({"", "jpg", "ZIP", "gz"});
  const LinkVerdict v = ExamineLink(c.value, kPage, extensions);
  EXPECT_EQ(KindOf(v), c.kind);
  if (c.kind == kDropped) return;
  EXPECT_EQ(v.link, c.link);
  EXPECT_EQ(v.relative, c.relative);
}

INSTANTIATE_TEST_SUITE_P(
    QuotesAroundAbsoluteLinks, ExamineLinkTest,
    testing::Values(
        LinkCase{"\"http://a.example/x.jpg\"", kFile, "http://a.example/x.jpg", false},
        LinkCase{"'http://a.example/x.jpg'", kFile, "http://a.example/x.jpg", false},
        LinkCase{"http://a.example/x.jpg", kFile, "http://a.example/x.jpg", false},
        LinkCase{"\"ftp://a.example/pub/x.tar.gz\"", kFile, "ftp://a.example/pub/x.tar.gz", false},
        // The type is compared lower-cased; the link keeps its letters.
        LinkCase{"\"http://a.example/PHOTO.JPG\"", kFile, "http://a.example/PHOTO.JPG", false}));

INSTANTIATE_TEST_SUITE_P(
    SecondAddresses, ExamineLinkTest,
    testing::Values(
        // A relative redirect script carrying an address: its "tp://" lies too far in.
        LinkCase{"\"/cgi/go.cgi?u=http://b.example/x.jpg\"", kDropped, "", false},
        LinkCase{"\"jump.php?url=https://b.example/x.jpg\"", kDropped, "", false},
        // An absolute redirect link gives the address it carries.
        LinkCase{"\"http://a.example/go?u=http://b.example/x.jpg\"", kFile,
                 "http://b.example/x.jpg", false},
        // The redirect service's prefix is taken out of absolute links.
        LinkCase{"\"http://ime.nu/www.b.example/x.zip\"", kFile, "http://www.b.example/x.zip",
                 false}));

INSTANTIATE_TEST_SUITE_P(
    PagesAndFiles, ExamineLinkTest,
    testing::Values(
        LinkCase{"\"pic.jpg\"", kFile, "http://h.example/dir/pic.jpg", true},
        LinkCase{"\"../up.html\"", kOverdrive, "http://h.example/up.html", true},
        // A directory link has no document name: a page, never a file.
        LinkCase{"\"./photos/\"", kOverdrive, "http://h.example/dir/photos/", true},
        LinkCase{"\"http://a.example\"", kOverdrive, "http://a.example", false},
        LinkCase{"\"http://a.example/list.php?p=2\"", kOverdrive, "http://a.example/list.php?p=2",
                 false},
        LinkCase{"\"http://a.example/list.html?a%3Fb\"", kOverdrive,
                 "http://a.example/list.html?a?b", false},
        // A link to a place inside a page is not a new page.
        LinkCase{"\"page.html#top\"", kDropped, "", false},
        // Neither a page type nor a collected type.
        LinkCase{"\"style.css\"", kDropped, "", false},
        // The empty extension collects nothing: a link without a type is not a file.
        LinkCase{"\"http://a.example/download\"", kDropped, "", false},
        // An encoded separator stays inside the name, so the type is that of the name.
        LinkCase{"\"http://a.example/get%2Fx.zip\"", kFile, "http://a.example/get%2Fx.zip", false},
        LinkCase{"\"Window.Open('pop.html')\"", kOverdrive, "http://h.example/dir/pop.html", true},
        // Only the first ";", "(" and ")" go, and every blank.
        LinkCase{"\"http://a.example/(x) (1);.jpg\"", kFile, "http://a.example/x(1).jpg", false}));

// Control characters never stay in a link: a NUL would cut the address that is fetched.
INSTANTIATE_TEST_SUITE_P(
    ControlCharacters, ExamineLinkTest,
    testing::Values(
        LinkCase{"\"http://a.example/x\tpart.jpg\"", kFile, "http://a.example/xpart.jpg", false},
        LinkCase{"\"http://a.example/x\0\x01\x1f\x7f.jpg\""sv, kFile, "http://a.example/x.jpg",
                 false},
        LinkCase{"\"http://a.example/\r\nx.jpg\"", kFile, "http://a.example/x.jpg", false},
        LinkCase{"\"pic\x0b\x0c.jpg\"", kFile, "http://h.example/dir/pic.jpg", true},
        // Between double-byte characters as anywhere else.
        LinkCase{"\"\x92\xb7\tpic.jpg\"", kFile, "http://h.example/dir/%E9%95%B7pic.jpg", true}));

INSTANTIATE_TEST_SUITE_P(HttpsIsAbsolute, ExamineLinkTest,
                         testing::Values(LinkCase{"\"https://a.example/x.jpg\"", kFile,
                                                  "https://a.example/x.jpg", false},
                                         LinkCase{"'HTTPS://a.example/sub/'", kOverdrive,
                                                  "HTTPS://a.example/sub/", false}));

INSTANTIATE_TEST_SUITE_P(Dropped, ExamineLinkTest,
                         testing::Values(LinkCase{"\"mailto:me@a.example\"", kDropped, "", false},
                                         LinkCase{"\"MailTo:me@a.example\"", kDropped, "", false},
                                         LinkCase{"\"\"", kDropped, "", false},
                                         LinkCase{"';'", kDropped, "", false}));

TEST(ExamineLinkBothTest, APageTypeThatIsCollectedIsBoth) {
  const LinkVerdict v = ExamineLink("\"a.html\"", kPage, ExtensionSet({"html"}));
  EXPECT_TRUE(v.overdrive_page);
  EXPECT_TRUE(v.file);
  EXPECT_EQ(v.link, "http://h.example/dir/a.html");
}

TEST(ExamineLinkBothTest, HttpsPageJoinsRelativeLinksOnHttps) {
  const LinkVerdict v =
      ExamineLink("\"x.jpg\"", "https://s.example/a/b.html", ExtensionSet({"jpg"}));
  EXPECT_TRUE(v.file);
  EXPECT_TRUE(v.relative);
  EXPECT_EQ(v.link, "https://s.example/a/x.jpg");
}

}  // namespace
}  // namespace zarn
