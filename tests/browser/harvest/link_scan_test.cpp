/*
 * Pins down which links are found in a page's source and how they become rows of address, type and
 * title. ScanLinks hands on each raw value with its anchor text, quotes included, while RunHarvest
 * delivers finished rows: joined to the page's address, cleaned and filtered by the settings in
 * the HarvestJob. Most tests build a job with Job(), change a setting or two and compare what
 * Harvest() collects. The rest call ScanLinks directly to check stopping and failure, or feed it
 * large and malformed sources.
 */
#include "browser/harvest/link_scan.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "browser/harvest/link_getth.h"
#include "common/comma_text.h"
#include "common/file_io.h"
#include "support/characters_beyond_sjis.h"
#include "support/temp_dir.h"

namespace vorlane {
namespace {

constexpr const char* kPage = "http://127.0.0.1/dir/page.html";

// Equality and the stream operator below let EXPECT_EQ compare whole rows and print them readably
// when they differ.
struct Row {
  std::string url;
  std::string type;
  std::string title;
  bool operator==(const Row&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Row& row) {
  return out << "{" << row.url << " | " << row.type << " | " << row.title << "}";
}

// RunHarvest may hand over its links in several batches; they are appended in the order they come,
// so the tests can check page order. The call runs on the test's own thread and needs no waiting.
std::vector<Row> Harvest(const HarvestJob& job) {
  std::vector<Row> rows;
  RunHarvest(job, {}, [&](std::vector<HarvestedLink> links) {
    for (HarvestedLink& link : links) rows.push_back({link.url, link.type, link.title});
  });
  return rows;
}

// Whatever is not set here keeps its default, which includes href_only being on: the cases that
// want src links have to clear it.
HarvestJob Job(std::string source) {
  HarvestJob job;
  job.page_url = kPage;
  job.source = std::move(source);
  return job;
}

TEST(HarvestScanTest, PageSourcesGiveTheirBtmRows) {
  // The limit counts the raw value with its quotes: 1 + 343 + 4 + 1 = 349 is the longest one
  // taken, and one more letter makes 350, which is skipped.
  const std::string v349 = "\"" + std::string(343, 'a') + ".htm\"";  // 349 characters
  const std::string v350 = "\"" + std::string(344, 'a') + ".htm\"";
  struct Case {
    const char* name;
    std::string source;
    std::vector<Row> rows;
    std::function<void(HarvestJob&)> setup = {};
  };
  // Lengths are those of the raw value, quotes included. "ab" in quotes has four characters and
  // gets no title, "abc" has five and gets one; "my page.html" is cut to a quote and "my", three
  // characters, so its title is empty too. An address without an extension has the type "ex". In
  // the double-byte case, 0x83 and the letter after it form one character, so the capital R is not
  // lowered and "\x83REF" is no match, while the bytes of "\x83ref" already contain "ref".
  const std::vector<Case> cases = {
      {"a page without links", "<p>nothing here</p>", {}},
      {"an anchor and its text",
       "<a href=\"a.html\">A page</a>",
       {{"http://127.0.0.1/dir/a.html", "html", "A page"}}},
      {"the same link five times gives five rows",
       std::string(5, ' ') + "<a href=\"x.html\">x</a><a href=\"x.html\">x</a>"
                             "<a href=\"x.html\">x</a><a href=\"x.html\">x</a>"
                             "<a href=\"x.html\">x</a>",
       std::vector<Row>(5, {"http://127.0.0.1/dir/x.html", "html", "x"})},
      {"any ref starts an attribute",
       "<link preferred=\"p.css\">text</link> a reference then = q.html >",
       {{"http://127.0.0.1/dir/p.css", "css", "text"},
        {"http://127.0.0.1/dir/q.html", "html", ""}}},
      {"src is taken once href only is cleared",
       "<img src=\"pic.jpg\">cap</i><a href=\"b.html\">B</a>",
       {{"http://127.0.0.1/dir/pic.jpg", "jpg", "cap"},
        {"http://127.0.0.1/dir/b.html", "html", "B"}},
       [](HarvestJob& j) { j.href_only = false; }},
      {"src is passed over with href only",
       "<img src=\"pic.jpg\">cap</i><a href=\"b.html\">B</a>",
       {{"http://127.0.0.1/dir/b.html", "html", "B"}}},
      {"spaces between = and the value are skipped",
       "<a href =   \"s.html\">S</a>",
       {{"http://127.0.0.1/dir/s.html", "html", "S"}}},
      {"a value of four characters has no anchor text",
       "<a href=\"ab\">T</a>",
       {{"http://127.0.0.1/dir/ab", "ex", ""}}},
      {"a value of five characters has its anchor text",
       "<a href=\"abc\">T</a>",
       {{"http://127.0.0.1/dir/abc", "ex", "T"}}},
      {"a value of 349 characters is taken without anchor text",
       "<a href=" + v349 + ">T</a>",
       {{"http://127.0.0.1/dir/" + std::string(343, 'a') + ".htm", "htm", ""}}},
      {"a value of 350 characters is skipped", "<a href=" + v350 + ">T</a>", {}},
      {"a quoted value is cut at a space",
       "<a href=\"my page.html\">M</a>",
       {{"http://127.0.0.1/dir/my", "ex", ""}}},
      {"entities in the query and script links are dropped",
       "<a href=\"q.cgi?a=1&amp;b=2\">E</a><a href=\"javascript:go()\">J</a>"
       "<a href=\"JavaScript:void\">K</a><a href=\"mailto:me@example.com\">M</a>",
       {}},
      {"a mail link in upper case is kept",
       "<a href=\"MAILTO:me@example.com\">Mail</a>",
       {{"http://127.0.0.1/dir/MAILTO:me@example.com", "com", "Mail"}}},
      {"absolute links stay, https too, and lose the redirect prefix",
       "<a href=\"https://127.0.0.1/s.html\">S</a><a href=\"FTP://127.0.0.1/f.zip\">F</a>"
       "<a href=\"http://ime.nu/127.0.0.1/r.html\">R</a>",
       {{"https://127.0.0.1/s.html", "html", "S"},
        {"FTP://127.0.0.1/f.zip", "zip", "F"},
        {"http://127.0.0.1/r.html", "html", "R"}}},
      {"quotes: the first of each kind goes, a second one ends the link",
       "<a href='a.html'>1</a><a href=\"b.html\"x\">2</a><a href=c.html<d>3</a>",
       {{"http://127.0.0.1/dir/a.html", "html", "1"},
        {"http://127.0.0.1/dir/b.html", "html", "2"},
        {"http://127.0.0.1/dir/c.html", "html", "3"}}},
      {"the anchor text is what follows the last > before </",
       "<a href=\"a.html\"><b>Bold</b></a><a href=\"b.html\">x,y&lt;z&gt;&nbsp;w\r\nv</a>",
       {{"http://127.0.0.1/dir/a.html", "html", "Bold"},
        {"http://127.0.0.1/dir/b.html", "html", "xy<z> wv"}}},
      {"attribute names in any letter case",
       "<A HREF=\"u.html\">U</A><a hReF=\"v.html\">V</a>",
       {{"http://127.0.0.1/dir/u.html", "html", "U"},
        {"http://127.0.0.1/dir/v.html", "html", "V"}}},
      {"a letter that is the second byte of a double-byte character keeps its case",
       "\x83REF=\"t.html\">T</a>\x83ref=\"w.html\">W</a>",
       {{"http://127.0.0.1/dir/w.html", "html", "W"}}},
      {"a value at the end of the source without an end is empty and joins to the page",
       "<a href=",
       {{kPage, "html", ""}}},
  };
  for (const Case& c : cases) {
    HarvestJob job = Job(c.source);
    // Most cases leave setup empty, and calling an empty std::function would throw.
    if (c.setup) c.setup(job);
    EXPECT_EQ(Harvest(job), c.rows) << c.name;
  }
}

// All cases share four links, so the addresses missing from a result are the ones its setting
// dropped.
TEST(HarvestScanTest, AvoidListsAndTheLinkWordDropLinks) {
  const std::string source =
      "<a href=\"news/1.html\">Sports news</a><a href=\"ads/2.html\">Buy</a>"
      "<a href=\"3.JPG\">Photo</a><a href=\"4.zip\">Files</a>";
  struct Case {
    const char* name;
    std::function<void(HarvestJob&)> setup;
    std::vector<std::string> urls;
  };
  const Case cases[] = {
      {"nothing in force", [](HarvestJob&) {}, {"news/1.html", "ads/2.html", "3.JPG", "4.zip"}},
      {"an avoided URL part, case ignored",
       [](HarvestJob& j) {
         j.avoid_urls = common::WriteCommaText({"ADS/", ""});
       },
       {"news/1.html", "3.JPG", "4.zip"}},
      {"an avoided word of the anchor text",
       [](HarvestJob& j) {
         // The words are compared with the title in any letter case: "sports news" drops "Sports
         // news" and "buy" drops "Buy".
         j.avoid_words = common::WriteCommaText({"sports news", "buy"});
       },
       {"3.JPG", "4.zip"}},
      {"avoided types match only in lower case",
       [](HarvestJob& j) {
         // The link's type is lowered but the list's entries are not: "jpg" drops 3.JPG, while
         // "ZIP" never equals the type "zip" and 4.zip stays.
         j.avoid_types = common::WriteCommaText({"ZIP", "jpg"});
       },
       {"news/1.html", "ads/2.html", "4.zip"}},
      {"the link word keeps only links with it",
       [](HarvestJob& j) { j.link_word = "NEWS"; },
       {"news/1.html"}},
      {"the link word excludes links with it",
       [](HarvestJob& j) {
         // The same word as in the case before, with the result turned round: only news/1.html is
         // dropped.
         j.link_word = "news";
         j.word_excludes = true;
       },
       {"ads/2.html", "3.JPG", "4.zip"}},
  };
  for (const Case& c : cases) {
    HarvestJob job = Job(source);
    c.setup(job);
    std::vector<std::string> urls;
    for (const Row& row : Harvest(job)) urls.push_back(row.url.substr(21));
    EXPECT_EQ(urls, c.urls) << c.name;
  }
}

TEST(HarvestScanTest, LinksBeyondAsciiAreKeptAsWireAddressesAndTheirTextsWhole) {
  for (const auto& c : test_support::kCharactersBeyondSjis) {
    HarvestJob job = Job("<a href=\"/wiki/" + c.cp932 + ".html\">" + c.cp932 +
                         "</a><a href=http://h/" + c.cp932 + "/>x</a>");
    // The address carries the character as percent-encoded UTF-8, while the title keeps its CP932
    // bytes unchanged.
    const std::vector<Row> expected = {
        {"http://127.0.0.1/wiki/" + c.utf8_percent + ".html", "html", c.cp932},
        {"http://h/" + c.utf8_percent + "/", "html", "x"}};
    EXPECT_EQ(Harvest(job), expected) << c.name;
  }
  // A Shift_JIS page's query stays Shift_JIS, as a browser sends it; the path is UTF-8.
  HarvestJob job = Job("<a href=\"\x8a\xbf.html?k=\x8a\xbf&#xD55C;\">x</a>");  // 漢
  // The same two bytes come out in two ways: %E6%BC%A2 in the path and %8A%BF in the query. U+D55C
  // does not exist in Shift_JIS, so the query holds it as the decimal reference &#54620; with "&",
  // "#" and ";" escaped.
  job.page_code_set = common::CodeSet::kCp932;
  EXPECT_EQ(Harvest(job),
            (std::vector<Row>{
                {"http://127.0.0.1/dir/%E6%BC%A2.html?k=%8A%BF%26%2354620%3B", "ex", "x"}}));
}

TEST(HarvestScanTest, RootRelativeLinkOnAPageWithoutHttpGetsAnEmptyHost) {
  HarvestJob job = Job("<a href=\"/top.html\">T</a>");
  job.page_url = "file:///home/u/page.html";
  const std::vector<Row> rows = Harvest(job);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].url, "http:///top.html");
}

TEST(HarvestScanTest, AStopRequestEndsTheScanBeforeTheNextAttribute) {
  // The stop function is asked once before each attribute: the first two answers are false, the
  // third is true, so two links get through and the third is never handed on.
  int asked = 0;
  std::vector<std::string> raw;
  ScanLinks(
      "<a href=\"1.html\">1</a><a href=\"2.html\">2</a><a href=\"3.html\">3</a>", true,
      [&] { return ++asked > 2; },
      [&](std::string_view link, std::string_view) { raw.emplace_back(link); });
  EXPECT_EQ(raw, (std::vector<std::string>{"\"1.html\"", "\"2.html\""}));
}

// A failure ends the scan with what was handed on so far, and leaves a line in the program's
// log.
TEST(HarvestScanTest, AFailureEndsTheScanAndIsLogged) {
  // Declared before the log, so the directory is removed only after the log object is gone.
  testing_support::TempDir dir;
  platform::FailureLog log;
  log.OpenFile(dir / "vorlane.log");
  std::vector<std::string> raw;
  ScanLinks(
      "<a href=\"1.html\">1</a><a href=\"2.html\">2</a><a href=\"3.html\">3</a>", true, {},
      [&](std::string_view link, std::string_view) {
        // Thrown at the second link, when one is already stored. The exception must not leave
        // ScanLinks, and the third link must not follow.
        if (raw.size() == 1) throw std::runtime_error("no room for the link");
        raw.emplace_back(link);
      },
      &log);
  EXPECT_EQ(raw, (std::vector<std::string>{"\"1.html\""}));
  // A log that cannot be read counts as empty text, so the check fails normally and does not
  // throw.
  EXPECT_NE(common::ReadWholeFile(dir / "vorlane.log").value_or("").find("link scan: no room"),
            std::string::npos);
}

// Hostile pages: the scan ends, finds what the rules find and never reads past the source.
TEST(HarvestScanTest, HostilePagesEndWithoutHarm) {
  std::string many;
  for (int i = 0; i < 100000; ++i) many += "<a href=\"l" + std::to_string(i) + ".html\">x</a>";
  // Neither a cap on the number of rows nor a merging of links may cut this short.
  EXPECT_EQ(Harvest(Job(many)).size(), 100000u);

  // The value is far over the 349 characters allowed. Only that link is lost: the scan goes on and
  // finds k.html behind it.
  const std::string long_value =
      "<a href=\"" + std::string(10240, 'v') + "\">T</a><a href=k.html>K</a>";
  ASSERT_EQ(Harvest(Job(long_value)).size(), 1u);
  EXPECT_EQ(Harvest(Job(long_value))[0].url, "http://127.0.0.1/dir/k.html");

  std::string no_end;  // no ">" and no space anywhere: every value is empty
  for (int i = 0; i < 20000; ++i) no_end += "href=\"x";
  EXPECT_EQ(Harvest(Job(no_end)).size(), 20000u);

  // Each value has 11 characters, enough for its anchor text to be looked up. The only "</" is at
  // the very end, about 1000 * 118 characters after the first anchor, so the title has to be held
  // to kMaxAnchorText.
  std::string no_close(200000, 'w');  // anchors that run to the end of the page
  for (int i = 0; i < 1000; ++i) no_close += " href=abcdef.html>" + std::string(100, 't');
  no_close += "</p>";
  const std::vector<Row> open = Harvest(Job(no_close));
  ASSERT_EQ(open.size(), 1000u);
  EXPECT_LE(open.front().title.size(), kMaxAnchorText);

  // The length is given because a plain C string would end at the first NUL. It covers the 36
  // characters written and the literal's own closing NUL.
  const std::string nul("<a href=\"a\0b.html\">x\0y</a>\0<a href=\"", 37);
  const std::vector<Row> with_nul = Harvest(Job(nul));
  // The second row comes from the last href, whose value never ends; like the lone "<a href="
  // above, it still gives a row.
  ASSERT_EQ(with_nul.size(), 2u);
  // No NUL stays in a row: it would cut the address where it is read or handed on.
  EXPECT_EQ(with_nul[0].url, "http://127.0.0.1/dir/ab.html");
  EXPECT_EQ(with_nul[0].title, "xy");

  // Tabs and other control characters leave the link and the title; a tab in a title is a
  // blank.
  const std::vector<Row> controls =
      Harvest(Job("<a href=\"c\td\x01\x1f\x7f.html\">one\ttwo\x1bthree</a>"));
  ASSERT_EQ(controls.size(), 1u);
  EXPECT_EQ(controls[0], (Row{"http://127.0.0.1/dir/cd.html", "html", "one twothree"}));
}

}  // namespace
}  // namespace vorlane
