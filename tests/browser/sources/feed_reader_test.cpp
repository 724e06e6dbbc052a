#include "browser/sources/feed_reader.h"

#include <gtest/gtest.h>

#include "common/sj.h"
#include "platform/core/libxml2_xml.h"

namespace vorlane {
namespace {

// A row as its cells read: Url, Url2, 更新日, File name.
std::vector<std::string> Cells(const TopRow& r) { return {r.Url, r.Url2, r.Date, r.FileName}; }

std::vector<std::vector<std::string>> RowsOf(const std::string& feed) {
  const platform::Libxml2Xml xml;
  const std::unique_ptr<platform::XmlDocument> document = xml.Parse(feed);
  EXPECT_NE(document, nullptr);
  std::vector<std::vector<std::string>> rows;
  if (!document) return rows;
  for (const TopRow& row : FeedRows(*document)) rows.push_back(Cells(row));
  return rows;
}

TEST(ItemDateTextTest, DcDateBecomesMonthDayAndTime) {
  // The full-width space that separates date and time, converted to CP932 like the cells.
  const std::string space = common::Sj("　");
  struct Case {
    const char* xml;
    std::string text;
  };
  // The year, the "T" and the zone offset are dropped and the time isn't converted: "+09:00" and
  // "-05:00" both give 12:34:56. A date without a time gives just "06/03", and an item with only a
  // pubDate gives an empty text.
  const Case cases[] = {
      {"<item><dc:date>2004-06-03T12:34:56+09:00</dc:date></item>", "06/03" + space + "12:34:56"},
      {"<item><dc:date>2004-06-03</dc:date></item>", "06/03"},
      {"<item><dc:date>2004-06-03T12:34:56-05:00</dc:date></item>", "06/03" + space + "12:34:56"},
      {"<item><dc:date>2004-06-03T01:02</dc:date></item>", "06/03" + space + "01:02"},
      {"<item><pubDate>Thu, 03 Jun 2004 12:34:56 GMT</pubDate></item>", ""},
      {"<item><title>t</title></item>", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ItemDateText(c.xml), c.text) << c.xml;
  EXPECT_EQ(W3cDateText("2026-12-22T09:30:00Z"), "12/22" + space + "09:30:00");
}

// The image and the text input have links and so become rows beside the item, while the item
// without a link is left out. The four rows are the heading, "Logo", "One" and "Search".
TEST(FeedRowsTest, Rss10ListsEverythingBesideTheChannelThatHoldsALink) {
  const auto rows = RowsOf(R"(<?xml version="1.0" encoding="utf-8"?>
<rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#" xmlns="http://purl.org/rss/1.0/"
         xmlns:dc="http://purl.org/dc/elements/1.1/">
  <channel rdf:about="http://127.0.0.1/rss">
    <title>Site</title><link>http://127.0.0.1/</link><description>News</description>
    <items><rdf:Seq><rdf:li rdf:resource="http://127.0.0.1/1"/></rdf:Seq></items>
  </channel>
  <image rdf:about="http://127.0.0.1/logo.png"><title>Logo</title><link>http://127.0.0.1/</link>
    <url>http://127.0.0.1/logo.png</url></image>
  <item rdf:about="http://127.0.0.1/1"><title>One</title><link>http://127.0.0.1/1</link>
    <description>first</description><dc:date>2026-12-22T09:30:00+09:00</dc:date></item>
  <item><title>No link</title></item>
  <textinput><title>Search</title><link>http://127.0.0.1/search</link></textinput>
</rdf:RDF>)");
  const std::string space = common::Sj("　");
  EXPECT_EQ(rows,
            (std::vector<std::vector<std::string>>{
                {"http://127.0.0.1/", "<Rss>", "-", "++*Site  -  News "},
                {"http://127.0.0.1/", "<Rss>", "", "Logo"},
                {"http://127.0.0.1/1", "<Rss>", "12/22" + space + "09:30:00", "One  -  first"},
                {"http://127.0.0.1/search", "<Rss>", "", "Search"}}));
}

TEST(FeedRowsTest, Rss20ReadsTheChannelsItemsAndAtomItsEntries) {
  const auto rss = RowsOf(R"(<?xml version="1.0"?>
<rss version="2.0"><channel><title>Blog</title><link>http://127.0.0.1/</link><description/>
  <language>ja</language>
  <item><title>A</title><link>http://127.0.0.1/a</link><pubDate>Tue, 22 Dec 2026 00:00:00 GMT</pubDate></item>
  <item><title>B</title><description>b</description></item>
</channel></rss>)");
  // Unlike in the RSS 1.0 sample, item B is listed without a link and gets an empty address. The
  // empty channel description adds nothing to the heading, not even the separator.
  EXPECT_EQ(rss, (std::vector<std::vector<std::string>>{
                     {"http://127.0.0.1/", "<Rss>", "-", "++*Blog "},
                     {"http://127.0.0.1/a", "<Rss>", "", "A"},  // pubDate is not shown
                     {"", "<Rss>", "", "B  -  b"}}));

  // The feed's "self" link comes first but is passed over for the one without a rel, which gives
  // the heading its address. Entries take their address from href, whether rel is "alternate" or
  // absent, the subtitle and summary serve as descriptions, and the date comes from "updated".
  const auto atom = RowsOf(R"(<?xml version="1.0" encoding="utf-8"?>
<feed xmlns="http://www.w3.org/2005/Atom"><title>Atom site</title><subtitle>sub</subtitle>
  <link rel="self" href="http://127.0.0.1/atom.xml"/><link href="http://127.0.0.1/"/>
  <entry><title>E1</title><link rel="alternate" href="http://127.0.0.1/e1"/>
    <summary>s1</summary><updated>2026-12-21T08:00:00+09:00</updated></entry>
  <entry><title>E2</title><link href="http://127.0.0.1/e2"/></entry>
</feed>)");
  const std::string space = common::Sj("　");
  EXPECT_EQ(atom, (std::vector<std::vector<std::string>>{
                      {"http://127.0.0.1/", "<Rss>", "-", "++*Atom site  -  sub "},
                      {"http://127.0.0.1/e1", "<Rss>", "12/21" + space + "08:00:00", "E1  -  s1"},
                      {"http://127.0.0.1/e2", "<Rss>", "", "E2"}}));
  EXPECT_TRUE(LooksLikeFeed("<rss><channel></channel></rss>"));
  EXPECT_TRUE(LooksLikeFeed(R"(<feed xmlns="http://www.w3.org/2005/Atom"></feed>)"));
  // The words "channel" and "feed" as plain text don't make a page a feed.
  EXPECT_FALSE(LooksLikeFeed("<html><body>channel feed</body></html>"));
}

}  // namespace
}  // namespace vorlane
