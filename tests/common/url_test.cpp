#include "common/url.h"

#include <gtest/gtest.h>

#include <string>

namespace common {
namespace {

struct JoinCase {
  const char* base;
  const char* link;
  const char* expected;
};

void PrintTo(const JoinCase& c, std::ostream* os) {
  *os << "UrlJoin(\"" << c.base << "\", \"" << c.link << "\")";
}

class UrlJoinTest : public testing::TestWithParam<JoinCase> {};

TEST_P(UrlJoinTest, Joins) {
  const JoinCase& c = GetParam();
  EXPECT_EQ(UrlJoin(c.base, c.link), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, UrlJoinTest,
    testing::Values(JoinCase{"http://H/a/b/page.html", "x.html", "http://H/a/b/x.html"},
                    JoinCase{"http://H/a/b/page.html", "../x.html", "http://H/a/x.html"},
                    JoinCase{"http://H/a/b/page.html", "./../../x.html", "http://H/x.html"},
                    JoinCase{"http://H/a/b/page.html", "/x.html", "http://H/x.html"},
                    JoinCase{"http://H/a/b/page.html", "?p=2", "http://H/a/b/?p=2"},
                    JoinCase{"http://H/a/", "", "http://H/a/"},
                    JoinCase{"http://H/a/", "./././x", "http://H/a/x"},
                    JoinCase{"http://H/a/", "x/../y", "http://H/a/x/../y"}));

INSTANTIATE_TEST_SUITE_P(
    EdgeCases, UrlJoinTest,
    testing::Values(
        // The page's own name is dropped: the directory ends at the last "/".
        JoinCase{"http://H/a/b.html", "c.html", "http://H/a/c.html"},
        // An empty link returns the base as it is, whatever it holds.
        JoinCase{"anything at all", "", "anything at all"},
        // Dot segments are stripped only at the front, in any mix.
        JoinCase{"http://H/a/b/c/", ".././../x", "http://H/a/x"},
        JoinCase{"http://H/a/b/", "..x", "http://H/a/b/..x"},
        JoinCase{"http://H/a/b/page.html", "../", "http://H/a/"},
        // A "/" inside a query ends the directory there.
        JoinCase{"http://H/s.cgi?u=a/b", "x", "http://H/s.cgi?u=a/x"},
        JoinCase{"http://H/s.cgi?u=a/b", "../x", "http://H/x"},
        // So does a ":" after the last "/".
        JoinCase{"http://H/a/b:c", "x", "http://H/a/b:/x"},
        // Root-relative links on bases without an "http://" host get an empty host.
        JoinCase{"ftp://H/a/", "/x", "http:///x"}, JoinCase{"HTTP://H/a/", "/x", "http:///x"},
        JoinCase{"file:///tmp/a.html", "/x", "http:///x"},
        // A port stays with the host.
        JoinCase{"http://H:8080/a/b.html", "c.html", "http://H:8080/a/c.html"},
        JoinCase{"http://H:8080/a/b.html", "/c.html", "http://H:8080/c.html"},
        // An ftp base has no leading empty field; its joins use http.
        JoinCase{"ftp://H/a/b/f.zip", "g.zip", "http://H/a/b/g.zip"},
        JoinCase{"ftp://H/a/b/f.zip", "../g.zip", "http://H/a/g.zip"},
        // Adjacent slashes give empty fields: they count for "../" but are not written.
        JoinCase{"http://H/a//b/", "x", "http://H/a/b/x"},
        JoinCase{"http://H/a//b/", "../x", "http://H/a/x"},
        JoinCase{"http://H/a//b/", "../../x", "http://H/a/x"},
        // CR and LF separate fields and are skipped at the start of one.
        JoinCase{"http://H/a/\r\nb/", "x", "http://H/a/b/x"},
        JoinCase{"http://H/a/\nb/", "../x", "http://H/a/x"}));

// The deliberate changes to the joining rules.
INSTANTIATE_TEST_SUITE_P(
    HttpsKeepsItsScheme, UrlJoinTest,
    testing::Values(JoinCase{"https://H/a/", "../x", "https://H/x"},
                    JoinCase{"https://H/a/b.html", "c.html", "https://H/a/c.html"},
                    JoinCase{"https://H/a/b.html", "/c.html", "https://H/c.html"},
                    JoinCase{"https://H:8443/a/b/", "../c", "https://H:8443/a/c"},
                    JoinCase{"http://H/a/", "../x", "http://H/x"}));

INSTANTIATE_TEST_SUITE_P(
    DeepBasesJoinLikeAnyOther, UrlJoinTest,
    testing::Values(
        // 18 directory levels: the directory field list has exactly 20 fields.
        JoinCase{"http://H/1/2/3/4/5/6/7/8/9/10/11/12/13/14/15/16/17/18/p.html", "x.html",
                 "http://H/1/2/3/4/5/6/7/8/9/10/11/12/13/14/15/16/17/18/x.html"},
        JoinCase{"http://H/1/2/3/4/5/6/7/8/9/10/11/12/13/14/15/16/17/18/p.html", "../x.html",
                 "http://H/1/2/3/4/5/6/7/8/9/10/11/12/13/14/15/16/17/x.html"},
        JoinCase{"https://H/1/2/3/4/5/6/7/8/9/10/11/12/13/14/15/16/17/p.html", "x",
                 "https://H/1/2/3/4/5/6/7/8/9/10/11/12/13/14/15/16/17/x"}));

INSTANTIATE_TEST_SUITE_P(
    ClimbingStopsAtTheHost, UrlJoinTest,
    testing::Values(JoinCase{"http://H/a/b/page.html", "../../../../x.html", "http://H/x.html"},
                    JoinCase{"http://H/a/", "../../x", "http://H/x"},
                    JoinCase{"http://H:8080/a/", "../../../x", "http://H:8080/x"},
                    JoinCase{"https://H/a/", "../../../x", "https://H/x"},
                    JoinCase{"ftp://H/a/", "../../x", "http://H/x"}));

INSTANTIATE_TEST_SUITE_P(
    BaseWithoutPathActsAsRoot, UrlJoinTest,
    testing::Values(JoinCase{"http://H", "x.html", "http://H/x.html"},
                    JoinCase{"http://H:8080", "x.html", "http://H:8080/x.html"},
                    JoinCase{"https://H", "x.html", "https://H/x.html"},
                    JoinCase{"http://H", "../x.html", "http://H/x.html"},
                    JoinCase{"http://H:8080", "/x.html", "http://H:8080/x.html"},
                    JoinCase{"ftp://H", "x.zip", "http://H/x.zip"},
                    // A query straight after the host: the path is still the root.
                    JoinCase{"http://H?u=a/b", "x", "http://H/x"},
                    JoinCase{"http://H?u=a/b", "/x", "http://H/x"}));

struct TextCase {
  const char* input;
  const char* expected;
};

TEST(UrlDirTest, EndsAtTheLastSlashOrColon) {
  const TextCase cases[] = {
      {"http://H/a/b.html", "http://H/a/"},
      {"http://H/s.cgi?u=a/b", "http://H/s.cgi?u=a/"},
      {"http://H", "http://"},
      {"mailto:someone", "mailto:"},
      {"plain", ""},
      {"", ""},
  };
  for (const TextCase& c : cases) EXPECT_EQ(UrlDir(c.input), c.expected) << c.input;
}

TEST(UrlHostTest, TakesTheHostOfHttpUrlsOnly) {
  const TextCase cases[] = {
      {"http://H/a/b.html", "H"}, {"http://H:8080/x", "H:8080"},
      {"http://H", "H"},          {"http://H?q=1/x", "H?q=1"},
      {"HTTP://H/x", ""},         {"https://H/x", ""},
      {"ftp://H/x", ""},          {"", ""},
  };
  for (const TextCase& c : cases) EXPECT_EQ(UrlHost(c.input), c.expected) << c.input;
}

TEST(UrlExtTest, GivesTheLinkType) {
  const TextCase cases[] = {
      {"", ""},
      {"http://H/a/", "html"},
      {"http://H/a/Photo.JPG", "jpg"},
      {"http://H/a/page.shtml", "ex"},
      {"http://H/a/page.html", "html"},
      {"http://H/cgi/x.cgi?id=3", "ex"},
      {"http://H/a.b/c", "b/c"},
      {"http://H/abc", ""},
      {"http://H.com", "com"},
      {"http://H.com/abc", "ex"},
      {"http://H/a.", ""},
      // The trail byte 0x41 of a double-byte character is not an "A" and is not lowered.
      {"http://H/a.\x83\x41", "\x83\x41"},
  };
  for (const TextCase& c : cases) EXPECT_EQ(UrlExt(c.input), c.expected) << c.input;
}

TEST(PageExtTest, GivesThePageType) {
  const TextCase cases[] = {
      {"", ""},
      {"http://H/a/", "html"},
      {"http://H/a/p.gif", "gif"},
      {"http://H/a/index.PHP", "html"},
      {"http://H/a/list.cgi?p=1", "html"},
      {"http://H/x.cgi", "html"},
      {"http://H/x.jsp", "html"},
      {"http://H/x.asp", "html"},
      {"http://H/x.pl", "html"},
      {"http://H/x.shtml", "html"},
      {"http://H/x.htm", "htm"},
      {"http://H/x.JPEG", "jpeg"},
      {"http://H/abc", ""},
  };
  for (const TextCase& c : cases) EXPECT_EQ(PageExt(c.input), c.expected) << c.input;
}

TEST(FileExtTest, GivesTheFileType) {
  const TextCase cases[] = {
      {"", ""},
      {"C:\\data\\lists\\", "dir"},
      {"/home/user/lists/", "dir"},
      {"/home/user/movie.mpeg", "mpeg"},
      {"/home/user/notes.backup", "ex"},
      {"/home/user/LIST.CSV", "csv"},
      {"/home/user/README", ""},
      // A name ending in a double-byte character whose trail byte is 0x5C is not a folder.
      {"/home/user/\x83\x5C", ""},
      {"/home/user/\x83\x5C\\", "dir"},
  };
  for (const TextCase& c : cases) EXPECT_EQ(FileExt(c.input), c.expected) << c.input;
}

TEST(UrlOriginTest, GivesSchemeHostAndAPortThatIsNotTheDefault) {
  const TextCase cases[] = {
      {"http://Example.JP/a/b.html?x", "http://example.jp"},
      {"HTTPS://h.jp:443/", "https://h.jp"},
      {"http://h.jp:80", "http://h.jp"},
      {"http://h.jp:8080/x", "http://h.jp:8080"},
      {"https://h.jp:80/x", "https://h.jp:80"},
      {"http://user:pw@h.jp:81/x", "http://h.jp:81"},
      {"http://[::1]:8080/x", "http://[::1]:8080"},
      {"http://[::1]/x", "http://[::1]"},
      {"http://h.jp#frag", "http://h.jp"},
      {"ftp://h.jp/x", ""},
      {"vorlane-store:/image?u=x", ""},
      {"/relative", ""},
      {"http:///nohost", ""},
  };
  for (const TextCase& c : cases) EXPECT_EQ(UrlOrigin(c.input), c.expected) << c.input;
}

TEST(UrlDocumentNameTest, GivesTheLastPathSegmentUndecoded) {
  const TextCase cases[] = {
      {"http://H/a/b/photo.JPG", "photo.JPG"},
      {"http://H/a/b/", ""},
      {"http://H", ""},
      {"http://H?q=/x.jpg", ""},
      {"https://H:8443/a/list.php?p=/x.jpg#top", "list.php"},
      {"http://H/a/page.html#part/two", "page.html"},
      // An encoded separator is part of the name, not a separator.
      {"http://H/a/dir%2Fname.zip", "dir%2Fname.zip"},
      {"ftp://H/pub/file.tar.gz", "file.tar.gz"},
      {"x/y.gif", "y.gif"},
      {"", ""},
  };
  for (const TextCase& c : cases) EXPECT_EQ(UrlDocumentName(c.input), c.expected) << c.input;
}

}  // namespace
}  // namespace common
