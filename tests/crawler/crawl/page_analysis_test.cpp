/*
 * Tests page analysis in two stages: ReadPage turns raw bytes into CP932 text with title facts and
 * a start position for links, and ScanPageLinks walks the text from there and hands resolved links
 * to a sink. ScanLinkValues, the position-based scan of raw attribute values, is also tested
 * alone. Helpers build pages of a readable size and collect what the sinks receive. The last test
 * feeds damaged and oversized input through both stages and checks limits that must hold whatever
 * the bytes are.
 */
#include "crawler/crawl/page_analysis.h"

#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <string>
#include <vector>

#include "common/codeset.h"
#include "common/sj.h"
#include "common/text_helpers.h"
#include "support/characters_beyond_sjis.h"

namespace zarn {
namespace {

using common::Sj;

constexpr const char* kPageUrl = "http://h.example/dir/page.html";

// A page with the given title markup and body, padded with blanks to at least `min_size`.
std::string Page(const std::string& head, const std::string& body, std::size_t min_size = 60) {
  std::string page = "<html><head>" + head + "</head><body>" + body + "</body></html>";
  // The wrapper alone is 39 bytes, under the 55 that ReadPage needs, so a page with an empty head
  // and body would be refused without the padding. The blanks go after the closing tag and leave
  // the markup as it was.
  if (page.size() < min_size) page.append(min_size - page.size(), ' ');
  return page;
}

std::string Titled(const std::string& title, const std::string& body) {
  return Page("<title>" + title + "</title>", body);
}

PageReadRules Rules(std::string keyword = "cat photos") {
  PageReadRules rules;
  rules.folder_keyword = std::move(keyword);
  rules.describe_files = true;
  // These extensions decide which links count as files. Other links still reach the sink, as the
  // /s.html address in a later test shows.
  rules.extensions = ExtensionSet({"jpg", "zip"});
  return rules;
}

struct Scanned {
  LinkScanResult scan;
  std::vector<LinkVerdict> links;
};

Scanned Scan(const PageRead& page, const PageReadRules& rules,
             const std::atomic<bool>* stop = nullptr) {
  Scanned out;
  // Returning true keeps the scan going, so the links are collected in page order until the scan
  // ends by itself or through the stop flag.
  out.scan = ScanPageLinks(page, kPageUrl, rules, stop, [&](LinkVerdict v) {
    out.links.push_back(std::move(v));
    return true;
  });
  return out;
}

std::vector<std::string> Values(std::string_view text) {
  std::vector<std::string> values;
  ScanLinkValues(text, nullptr, [&](std::string_view v) {
    // The sink gets a view, so the value is copied to outlive the scanned text.
    values.emplace_back(v);
    return true;
  });
  return values;
}

// ---- The link scan's position rules ----

struct ScanCase {
  const char* name;
  std::string text;
  std::vector<std::string> values;
};

TEST(LinkScanTest, PositionRules) {
  // The two quotes count towards the length: 243 + 4 + 2 = 249, the longest value accepted. One
  // more letter gives 250, which is skipped.
  const std::string v249 = "\"" + std::string(243, 'a') + ".jpg\"";  // 249 bytes
  const std::string v250 = "\"" + std::string(244, 'a') + ".jpg\"";  // 250 bytes
  // Expected values keep their quotes, since the scan takes the bytes from the "=" up to the blank
  // or ">". A value with nothing after it is dropped, as c=z1.gif is in the case without any ">".
  // In the long skip case, 260 blanks put z= beyond the 248 skipped bytes; in the case after it,
  // y= lies within them and a.zip is lost.
  const ScanCase cases[] = {
      {"quoted value", "<a href=\"x.jpg\">", {"\"x.jpg\""}},
      {"ends at a blank", "<img src=pic.gif alt=x>", {"pic.gif"}},
      {"blanks end values before one \">\"",
       "a=x1.jpg b=y1.jpg c=\"z1.gif\">",
       {"x1.jpg", "y1.jpg", "\"z1.gif\""}},
      {"blanks end values without any \">\"", "a=x1.jpg b=y1.jpg c=z1.gif", {"x1.jpg", "y1.jpg"}},
      {"two file names with a comma", "<a href=\"x.jpg,y.jpg\">", {}},
      {"no dot", "<a name=\"anchor\">", {}},
      // An end at position 5 skips the 4 bytes after it too, here the next "=".
      {"short value skips four more", "x=a.bc y=12345.jpg>", {}},
      {"five bytes are a value", "x=ab.cd>", {"ab.cd"}},
      {"249 bytes are a value", "<a href=" + v249 + ">", {v249}},
      {"250 bytes are skipped", "<a href=" + v250 + ">", {}},
      // A long value skips the 248 bytes after its end; an "=" beyond them counts again.
      {"long skip", "x=" + v250 + " y=" + std::string(260, ' ') + "z=\"b.zip\">", {"\"b.zip\""}},
      {"long skip jumps an early value", "x=" + v250 + " y=\"a.zip\">", {}},
      // An inline data: placeholder is skipped alone, so the address after it is still read.
      {"data placeholder",
       "src=\"data:image/gif;base64," + std::string(300, 'R') + "\" data-src=\"a.jpg\">",
       {"\"a.jpg\""}},
  };
  for (const ScanCase& c : cases) EXPECT_EQ(Values(c.text), c.values) << c.name;
}

TEST(LinkScanTest, HowTheScanEnds) {
  EXPECT_EQ(ScanLinkValues("<a href=\"x.jpg\"> tail", nullptr, [](auto) { return true; }).end,
            LinkScanEnd::kNoMoreValues);
  // An "=" with neither a blank nor a ">" after it ends the scan without the learning step.
  const LinkScanResult open =
      ScanLinkValues("<a href=\"x.jpg\"> <b href=\"y.jpg\"", nullptr, [](auto) { return true; });
  // The second "=" is followed by neither terminator, so y.jpg is not counted and the count stays
  // at 1.
  EXPECT_EQ(open.end, LinkScanEnd::kNoValueEnd);
  EXPECT_EQ(open.link_count, 1u);
  EXPECT_FALSE(ScanTeachesKeywords(open));

  // The flag is set before the scan starts, so the count of 0 shows that it is looked at before
  // the first value is taken.
  std::atomic<bool> stop{true};
  const LinkScanResult stopped =
      ScanLinkValues("<a href=\"x.jpg\"> <a href=\"y.jpg\">", &stop, [](auto) { return true; });
  EXPECT_EQ(stopped.end, LinkScanEnd::kStopped);
  EXPECT_EQ(stopped.link_count, 0u);

  const LinkScanResult ended =
      ScanLinkValues("<a href=\"x.jpg\"> <a href=\"y.jpg\">", nullptr, [](auto) { return false; });
  EXPECT_EQ(ended.end, LinkScanEnd::kSinkEnded);
  // The value the sink refuses is still counted: x.jpg makes 1, and y.jpg is never reached.
  EXPECT_EQ(ended.link_count, 1u);
}

// ---- Small pages ----

TEST(ReadPageTest, TitleFacts) {
  struct Case {
    std::string head;
    std::string title;
    bool link_page;
    bool on_topic;
    std::string explanation;
  };
  // The keyword is "cat photos". "CAT diary" is on topic through one of its words, in any letter
  // case, while "My Links" is a link page without being on topic. The colon is dropped from the
  // first title. The explanation is the title plus "-", and stays empty when there is no title, so
  // no lone "-" appears.
  const Case cases[] = {
      {"<title>Search results: cat photos</title>", "Search results cat photos", true, true,
       "Search results cat photos-"},
      {"<TITLE>My Links</TITLE>", "My Links", true, false, "My Links-"},
      {"<title>" + Sj("猫の写真") + "</title>", Sj("猫の写真"), false, false, Sj("猫の写真") + "-"},
      {"<title>CAT diary</title>", "CAT diary", false, true, "CAT diary-"},
      {"<title></title>", "", false, false, ""},
      {"<meta name=x>", "", false, false, ""},
  };
  for (const Case& c : cases) {
    const PageRead page = ReadPage(Page(c.head, ""), "", Rules());
    ASSERT_TRUE(page.analysable) << c.head;
    EXPECT_EQ(page.facts.title, c.title) << c.head;
    EXPECT_EQ(page.facts.link_page_title, c.link_page) << c.head;
    EXPECT_EQ(page.facts.on_topic, c.on_topic) << c.head;
    EXPECT_EQ(page.facts.explanation, c.explanation) << c.head;
  }
}

TEST(ReadPageTest, SizeWindowAndMarkup) {
  auto sized = [](std::size_t n) {
    // The "<" matters: a page without markup is refused whatever its length, so the tag leaves
    // size as the one thing that varies.
    std::string page = "<p>";
    page.resize(n, 'x');
    return page;
  };
  // Both ends of the window are inclusive: 55 and 100005 bytes are read, 54 and 100006 are not.
  EXPECT_FALSE(ReadPage(sized(54), "", Rules()).analysable);
  EXPECT_TRUE(ReadPage(sized(55), "", Rules()).analysable);
  EXPECT_TRUE(ReadPage(sized(100005), "", Rules()).analysable);
  EXPECT_FALSE(ReadPage(sized(100006), "", Rules()).analysable);
  // 200 bytes fit the window, so this refusal comes from the missing markup.
  EXPECT_FALSE(ReadPage(std::string(200, 'x'), "", Rules()).analysable);
  EXPECT_FALSE(ReadPage("", "", Rules()).analysable);
}

TEST(ReadPageTest, OtherCodeSetsAreReadInCp932) {
  const std::string title = Sj("写真の検索");
  const std::string body = "<a href=\"x.jpg\">";
  const std::string utf8 = common::Cp932ToUtf8(Titled(title, body));
  const std::string euc = common::SjisToEuc(Titled(title, body));
  struct Case {
    const char* name;
    std::string bytes;
    std::string declared;
  };
  // The same title and link are given in several code sets, with the code set named by the server,
  // named in the page, or left to be found from the bytes. All must end as the same CP932 title.
  const Case cases[] = {
      {"cp932", Titled(title, body), ""},
      {"utf-8", utf8, ""},
      {"utf-8 declared by the server", utf8, "UTF-8"},
      {"euc-jp", euc, ""},
      {"euc-jp declared inside",
       Page("<meta charset=\"EUC-JP\"><title>\xBC\xCC\xBF\xBF\xA4\xCE\xB8\xA1\xBA\xF7</title>",
            body),
       ""},
      // The JIS bytes of the title hold a "<" of their own.
      {"iso-2022-jp", Page("<title>\x1B$B<L?\?$N8!:w\x1B(B</title>", body), ""},
  };
  for (const Case& c : cases) {
    const PageRead page = ReadPage(c.bytes, c.declared, Rules());
    EXPECT_EQ(page.facts.title, title) << c.name;
    EXPECT_TRUE(page.facts.link_page_title) << c.name;
    const Scanned s = Scan(page, Rules());
    // Exactly one link also shows that conversion left the markup after the title intact.
    ASSERT_EQ(s.links.size(), 1u) << c.name;
    EXPECT_EQ(s.links[0].link, "http://h.example/dir/x.jpg") << c.name;
  }
}

TEST(ReadPageTest, RawLinksBeyondAsciiAreKeptAsWireAddressesWithThePageQueries) {
  const std::string photo = "\xe5\x86\x99\xe7\x9c\x9f";  // 写真 in UTF-8
  const std::string photo_wire = "%E5%86%99%E7%9C%9F";
  for (const auto& c : test_support::kCharactersBeyondSjis) {
    const std::string body = "<a href=\"" + photo + c.utf8 +
                             ".jpg\"><a href=\"/s.html?q=" + c.utf8 + "\"><img src=" + c.utf8 +
                             ".zip>";
    // In a UTF-8 page both path and query keep the UTF-8 bytes, percent-encoded. The order is that
    // of the body: the jpg, the page with the query, the zip.
    const std::vector<std::string> expected = {
        "http://h.example/dir/" + photo_wire + c.utf8_percent + ".jpg",
        "http://h.example/s.html?q=" + c.utf8_percent,
        "http://h.example/dir/" + c.utf8_percent + ".zip"};
    // UTF-8 pages with and without a title (only a titled page is converted before the scan).
    for (const std::string& bytes : {Titled(photo, body), Page("", body)}) {
      std::vector<std::string> links;
      for (const LinkVerdict& v : Scan(ReadPage(bytes, "", Rules()), Rules()).links) {
        links.push_back(v.link);
      }
      EXPECT_EQ(links, expected) << c.name;
    }
  }
  // A Shift_JIS page keeps its query in Shift_JIS, its path in UTF-8.
  const std::string sjis_page =
      Titled("x", "<a href=\"" + Sj("写真") + ".jpg?k=" + Sj("写真") + "&#x1F600;\">");
  const Scanned s = Scan(ReadPage(sjis_page, "Shift_JIS", Rules()), Rules());
  ASSERT_EQ(s.links.size(), 1u);
  // The character reference has no Shift_JIS form, so it stays in the query as a decimal
  // reference: hex 1F600 is 128512, and its "&", "#" and ";" are escaped as %26, %23 and %3B so
  // that they cannot split the query.
  EXPECT_EQ(s.links[0].link,
            "http://h.example/dir/" + photo_wire + ".jpg?k=%8E%CA%90^%26%23128512%3B");
}

TEST(ReadPageTest, LinkScanStartsAfterTheTitle) {
  const PageRead page = ReadPage(
      Page("<title>a.jpg=x.zip</title><base href=\"b.jpg\">", "<a href=\"c.zip\">"), "", Rules());
  const Scanned s = Scan(page, Rules());
  // The title holds "=x.zip", which a scan from the first byte would meet as a value. Two links
  // mean the scan began behind the title, yet still covered the rest of the head, where b.jpg is.
  ASSERT_EQ(s.links.size(), 2u);
  EXPECT_EQ(s.links[0].link, "http://h.example/dir/b.jpg");
  EXPECT_EQ(s.links[1].link, "http://h.example/dir/c.zip");
  EXPECT_TRUE(ScanTeachesKeywords(s.scan));
}

TEST(ReadPageTest, PageWithoutTitleIsScannedWhole) {
  const PageRead page = ReadPage(Page("", "<a href=\"c.zip\"><img src=\"d.jpg\">"), "", Rules());
  // With no title to skip, the scan starts at the first byte and the title-based facts stay empty.
  EXPECT_EQ(page.links_from, 0u);
  EXPECT_EQ(page.facts.title, "");
  EXPECT_EQ(page.facts.explanation, "");
  EXPECT_EQ(page.facts.keyword_candidates, "");
  EXPECT_EQ(Scan(page, Rules()).links.size(), 2u);
}

// ---- Bad input: the rules decide, nothing breaks ----

TEST(ReadPageTest, BadInput) {
  // A fixed seed gives the same bytes on each run, so a failure can be repeated.
  std::mt19937 random(7);
  std::string binary(4000, '\0');
  for (char& c : binary) c = static_cast<char>(random());
  binary.replace(100, 7, "<title>");
  binary.replace(2000, 16, " href=\"x.jpg\"> ");

  const std::string huge_title = "<title>" + std::string(10000, 'T') + "</title>";
  // Together the two values come to about 99,000 bytes, which keeps the page inside the size
  // window. The page is therefore read, and it is the value length limit that rejects both links.
  const std::string long_values = "<a href=\"" + std::string(50000, 'a') +
                                  ".jpg\"> <img src=" + std::string(49000, 'b') + ".zip>";
  struct Case {
    const char* name;
    std::string bytes;
    std::string declared;
  };
  // The checks after the loop pick cases 3, 5 and 8 by index, so new cases belong at the end.
  const Case cases[] = {
      {"binary", binary, ""},
      {"binary declared utf-8", binary, "utf-8"},
      {"empty", "", ""},
      {"10 MB", Page("<title>big</title>", std::string(10 * 1024 * 1024, 'x')), ""},
      {"no title", Page("", "<a href=\"x.jpg\">"), ""},
      {"10 KB title", Page(huge_title, "<a href=\"x.jpg\">"), ""},
      {"title without end", "<html><title>" + std::string(300, 'x'), ""},
      {"undecodable euc-jp", Page("<title>\xFF\xFE\xA4</title>", "\x8F\xFF\xFF"), "EUC-JP"},
      {"100 KB attribute values", Page("<title>x</title>", long_values, 99000), ""},
      {"no >", "<html><title x" + std::string(200, '=') + "a.jpg=b.jpg", ""},
  };
  for (const Case& c : cases) {
    const PageRead page = ReadPage(c.bytes, c.declared, Rules());
    EXPECT_LE(page.facts.title.size(), 220u) << c.name;
    // A start position past the end would make the link text reach outside the page.
    EXPECT_LE(page.links_from, page.text.size()) << c.name;
    // The scan also runs on pages that were refused, so it must cope with whatever ReadPage
    // returns for them.
    const Scanned s = Scan(page, Rules());
    for (const LinkVerdict& v : s.links) EXPECT_FALSE(v.link.empty()) << c.name;
  }
  // The outcomes the rules give for some of them.
  EXPECT_FALSE(ReadPage(cases[3].bytes, "", Rules()).analysable);  // too long
  const PageRead big_title = ReadPage(cases[5].bytes, "", Rules());
  // The title is cut to 220 bytes, but the scan start is not tied to the cut: the link after the
  // 10,000-byte title is still found.
  EXPECT_EQ(big_title.facts.title, std::string(220, 'T'));
  EXPECT_EQ(Scan(big_title, Rules()).links.size(), 1u);
  EXPECT_TRUE(Scan(ReadPage(cases[8].bytes, "", Rules()), Rules()).links.empty());
}

}  // namespace
}  // namespace zarn
