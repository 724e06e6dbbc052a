// Feeds as servers send them: entities, broken markup, code sets, relative links, old formats,
// and the elements a row is made of. One small feed per case.
#include <gtest/gtest.h>
#include <unicode/ucnv.h>

#include "browser/lists/top_row.h"
#include "browser/sources/feed_reader.h"
#include "common/sj.h"
#include "platform/core/libxml2_xml.h"

namespace vorlane {
namespace {

using Rows = std::vector<std::vector<std::string>>;

constexpr const char* kAddress = "http://127.0.0.1/feeds/rss.xml";

// Each row as Url, 更新日 and File name.
Rows RowsOf(const std::string& bytes, const std::string& charset = "",
            const std::string& address = kAddress) {
  const platform::Libxml2Xml xml;
  // The charset stands for the one the server named; empty means it named none. It goes to the
  // parser untouched, so a test can make it disagree with the bytes.
  const platform::ParsedFeed feed = xml.ParseFeed(bytes, charset, address);
  Rows rows;
  // A refused feed has no document and gives no rows. An unexpected refusal then shows up as a
  // failed comparison rather than a null dereference.
  if (!feed.document) return rows;
  for (const TopRow& row : FeedRows(*feed.document)) {
    rows.push_back({row.Url, row.Date, row.FileName});
  }
  return rows;
}

// The File names only.
std::vector<std::string> NamesOf(const std::string& bytes, const std::string& charset = "") {
  std::vector<std::string> names;
  for (const auto& row : RowsOf(bytes, charset)) names.push_back(row[2]);
  return names;
}

// Title and items go in unescaped, because the tests pass broken markup through here on purpose.
// Well-formed text has to come already escaped. The channel gets no description, so its heading
// reads "++*" + title + " ".
std::string Rss2(const std::string& channel_title, const std::string& items) {
  return "<rss version=\"2.0\"><channel><title>" + channel_title +
         "</title><link>http://127.0.0.1/</link>" + items + "</channel></rss>";
}

// Rows hold Shift_JIS, so expected text beyond ASCII has to pass through here. Plain ASCII is the
// same in both sets, which is why some cases compare bare literals. The result also serves as raw
// Shift_JIS input in the code set test.
std::string S(const char* utf8) { return common::Sj(utf8); }
const std::string& Space() { return common::Sj("　"); }

// `utf8` in another Unicode form, for the feeds that come in one.
std::string Encoded(const std::string& utf8, const char* form) {
  // ICU functions return at once when the status passed in already holds an error, so it must
  // start at U_ZERO_ERROR.
  UErrorCode status = U_ZERO_ERROR;
  // Four bytes out for each byte in covers the worst case, ASCII turned into UTF-32: "<" grows
  // from 1 byte to 4, while "日" only goes from 3 to 4. The 8 more leave room for the terminator.
  std::string out(utf8.size() * 4 + 8, '\0');
  const int32_t n = ucnv_convert(form, "UTF-8", out.data(), static_cast<int32_t>(out.size()),
                                 utf8.data(), static_cast<int32_t>(utf8.size()), &status);
  // EXPECT and not ASSERT, since the ASSERT macros return without a value and so compile only in
  // void functions.
  EXPECT_TRUE(U_SUCCESS(status)) << form;
  // The converter returns the length it wrote without the terminator; the spare zeros must be cut
  // off, or the parser would see them as part of the feed.
  out.resize(static_cast<std::size_t>(n));
  return out;
}

// One feed and the File names it must give, in row order. The heading comes first, so even a feed
// without items expects one name.
struct NameCase {
  const char* what;
  std::string feed;
  std::vector<std::string> names;
};

void ExpectNames(const std::vector<NameCase>& cases) {
  // A failed case does not stop the ones after it; `what` tells them apart in the output.
  for (const NameCase& c : cases) EXPECT_EQ(NamesOf(c.feed), c.names) << c.what;
}

// XML itself predefines only amp, lt, gt, apos and quot, so a name such as &deg; is an undeclared
// entity to a strict parser. These cases require the HTML names to work with or without a DOCTYPE.
TEST(FeedReadingTest, HtmlEntitiesStandForTheirCharacters) {
  const std::string old_doctype =
      "<?xml version=\"1.0\"?>\n<!DOCTYPE rss PUBLIC \"-//Netscape Communications//DTD RSS "
      "0.91//EN\" \"http://my.netscape.com/publish/formats/rss-0.91.dtd\">\n";
  // Numeric references work in both bases: &#946; is β and &#x3B3; is γ. &#150; falls in the range
  // 128 to 159, which HTML reads as windows-1252, hence the dash, and &#0; leaves nothing behind.
  // Names are case-sensitive, so &Amp; is unknown and stays as it is.
  ExpectNames({
      {"an external DOCTYPE (RSS 0.91)",
       old_doctype + Rss2("Caf&times; &amp; bar",
                          "<item><title>20&deg;C &plusmn;1&hellip;</title>"
                          "<link>http://127.0.0.1/1</link></item>"),
       {S("++*Caf× & bar "), S("20°C ±1…")}},
      {"no DOCTYPE at all",
       Rss2("A&nbsp;B", "<item><title>&alpha;&amp;&#946;&#x3B3;</title></item>"),
       {S("++*A\u00a0B "), S("α&βγ")}},
      {"names HTML does not know stay as written",
       Rss2("x &nosuch; y", "<item><title>&Amp; &#150; &#0;</title></item>"),
       {S("++*x &nosuch; y "), S("&Amp; –")}},
  });
}

TEST(FeedReadingTest, BrokenMarkupReadsAsItsAuthorMeant) {
  // What cannot be markup is kept as text: the & in "Q&A" and the < in "1 < 2". The control
  // character, which XML 1.0 forbids, turns into a space. Internal entities expand through each
  // other, &full; to "&site; Daily &amp; more" and on to "Example Daily & more", while the
  // external one remains as the literal &secret;. After an open quote or a missing end tag the
  // following item must still get its own row.
  ExpectNames({
      {"a bare & in a link and a title",
       Rss2("Q&A",
            "<item><title>Tom & Jerry</title><link>http://127.0.0.1/a.cgi?x=1&y=2</link>"
            "</item>"),
       {"++*Q&A ", "Tom & Jerry"}},
      {"a stray < and control characters",
       Rss2("1 < 2", "<item><title>bell\x07here</title></item>"),
       {"++*1 < 2 ", "bell here"}},
      {"internal entities, one inside another",
       "<!DOCTYPE rss [<!ENTITY site \"Example\"><!ENTITY full \"&site; Daily &amp; more\">\n"
       "<!ENTITY % param \"ignored\">]>" +
           Rss2("&full;", "<item><title>&site;</title></item>"),
       {"++*Example Daily & more ", "Example"}},
      {"an external entity is not loaded",
       "<!DOCTYPE rss [<!ENTITY secret SYSTEM \"file:///etc/hostname\">]>" + Rss2("&secret;", ""),
       {"++*&secret; "}},
      {"a quote never closed",
       Rss2("Q",
            "<item><title>One</title><link>http://127.0.0.1/1</link><guid isPermaLink=\"x>"
            "</guid></item><item><title>Two</title></item>"),
       {"++*Q ", "One", "Two"}},
      {"mismatched and unclosed tags",
       Rss2("Loose",
            "<item><title>One</b></title><link>http://127.0.0.1/1</link></item>"
            "<item><title>Two</title><link>http://127.0.0.1/2</link>"),
       {"++*Loose ", "One", "Two"}},
  });
  // A bare & and a proper &amp; in one link: repairing the first must not escape the second again,
  // which would leave "&amp;z=3" in the address. Row 0 is the heading, so the item is row 1, and
  // column 0 is its Url.
  EXPECT_EQ(RowsOf(Rss2("Q", "<item><link>http://127.0.0.1/a.cgi?x=1&y=2&amp;z=3</link></item>"))
                .at(1)
                .at(0),
            "http://127.0.0.1/a.cgi?x=1&y=2&z=3");

  // Expansion bombs are refused whole: nested, and repeated past the cap.
  std::string nested = "<!DOCTYPE rss [<!ENTITY a0 \"lol lol lol lol lol lol lol lol lol lol\">";
  // Each level uses the one below ten times. a0 has 39 characters, so a9 would expand to 39 times
  // 10 to the 9th, about 39 billion, from a few hundred bytes of declarations.
  for (int i = 1; i < 10; ++i) {
    nested += "<!ENTITY a" + std::to_string(i) + " \"";
    for (int j = 0; j < 10; ++j) nested += "&a" + std::to_string(i - 1) + ";";
    nested += "\">";
  }
  nested += "]>" + Rss2("&a9;", "");
  // Here there is no nesting at all: 4000 characters used 300 times make 1,200,000. A limit on
  // depth alone would let this through, so the total length has to count as well.
  std::string repeated = "<!DOCTYPE rss [<!ENTITY big \"" + std::string(4000, 'x') + "\">]>";
  std::string uses;
  for (int i = 0; i < 300; ++i) uses += "&big;";
  repeated += Rss2(uses, "");
  // Two entities that name each other never finish expanding, whatever their size.
  const std::string looping =
      "<!DOCTYPE rss [<!ENTITY a \"&b;\"><!ENTITY b \"&a;\">]>" + Rss2("&a;", "");
  const platform::Libxml2Xml xml;
  for (const std::string& bomb : {nested, repeated, looping}) {
    // Refusal is a null document, not a feed with the entity left out. Only the first 80
    // characters go into the message, as `repeated` holds a 4000-character value.
    EXPECT_EQ(xml.ParseFeed(bomb, "", kAddress).document, nullptr) << bomb.substr(0, 80);
  }
}

TEST(FeedReadingTest, TheCodeSetComesFromTheMarkTheDeclarationTheServerOrTheBytes) {
  // These three bytes are ×…° in windows-1252 and are not valid UTF-8, because B0 is left as a
  // lone continuation byte. Reading them under the wrong set therefore cannot give the expected
  // name by chance.
  const std::string latin = "<rss><channel><title>\xD7\x85\xB0</title></channel></rss>";
  const std::string declared_latin = "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n" + latin;
  const std::string utf8 = "<rss><channel><title>×…°</title></channel></rss>";
  const std::string japanese = "<rss><channel><title>日本語～</title></channel></rss>";
  struct Case {
    const char* what;
    std::string bytes;
    std::string charset;
  };
  // The cases share one expected name, so each shows which source won. In the third the server
  // says utf-8 but the windows-1252 declaration holds; in the fourth the mark outweighs the
  // server's windows-1252; in the last the unknown label must not keep the UTF-8 bytes from being
  // read.
  const Case cases[] = {
      {"the server's charset, none declared", latin, "windows-1252"},
      {"the server's charset, quoted and upper case", latin, "WINDOWS-1252"},
      {"the declaration over the server", declared_latin, "utf-8"},
      {"the byte-order mark over both", "\xEF\xBB\xBF" + utf8, "windows-1252"},
      {"a label nobody knows passed over", utf8, "x-no-such-set"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NamesOf(c.bytes, c.charset), std::vector<std::string>{S("++*×…° ")}) << c.what;
  }
  // Shift_JIS bytes as the server names them, and without any name (the program's own
  // detection); UTF-8 without a name.
  const std::string shift_jis =
      "<rss><channel><title>" + S("日本語～") + "</title></channel></rss>";
  // ～ is the byte pair 81 60, which strict Shift_JIS tables read as U+301C and code page 932 as
  // U+FF5E. Getting the same bytes back after the trip through Unicode depends on both directions
  // using the same table.
  EXPECT_EQ(NamesOf(shift_jis, "Shift_JIS"), std::vector<std::string>{S("++*日本語～ ")});
  EXPECT_EQ(NamesOf(shift_jis), std::vector<std::string>{S("++*日本語～ ")});
  EXPECT_EQ(NamesOf(japanese), std::vector<std::string>{S("++*日本語～ ")});
}

TEST(FeedReadingTest, UnicodeFormsWithAndWithoutAMarkAreRead) {
  // The declaration names no encoding and no charset is passed, so the bytes alone tell the form.
  // Unmarked, the opening < is 00 00 00 3C in UTF-32BE, 3C 00 00 00 in UTF-32LE, 00 3C in UTF-16BE
  // and 3C 00 in UTF-16LE.
  const std::string feed =
      "<?xml version=\"1.0\"?><rss><channel><title>日本語</title>"
      "<item><title>記事</title></item></channel></rss>";
  // The UTF-32LE mark, FF FE 00 00, begins with the whole UTF-16LE mark, FF FE. A reader that
  // tried the shorter one first would take the one form for the other.
  const char* forms[] = {"UTF-32BE", "UTF-32LE", "UTF-16BE", "UTF-16LE"};
  for (const char* form : forms) {
    const std::string bare = Encoded(feed, form);
    // The UTF-8 mark is the character U+FEFF, so converting it along with the text puts the target
    // form's own mark in front.
    const std::string marked = Encoded("\xEF\xBB\xBF" + feed, form);
    for (const std::string& bytes : {bare, marked}) {
      EXPECT_EQ(NamesOf(bytes), (std::vector<std::string>{S("++*日本語 "), S("記事")}))
          << form << (bytes.size() > bare.size() ? " with a mark" : " without a mark");
    }
  }
}

TEST(FeedReadingTest, LinksAreMadeAbsoluteAgainstXmlBaseAndTheFeedsAddress) {
  // Bases build on each other from the outside in. In the first feed "/other/" is resolved against
  // /blog/ and then serves "2.html", whose surrounding space and newline are dropped. In the
  // second no base is set, so the feed's address serves. In the third "/atom/" is itself relative
  // to that address, and the link's own "entries/" adds to it, giving /atom/entries/e1.
  const std::pair<std::string, Rows> cases[] = {
      {"<rss><channel xml:base=\"http://127.0.0.1/blog/\"><title>B</title><link>./</link>"
       "<item><title>1</title><link>posts/1.html</link></item>"
       "<item xml:base=\"/other/\"><title>2</title><link> 2.html\n</link></item>"
       "</channel></rss>",
       {{"http://127.0.0.1/blog/", "-", "++*B "},
        {"http://127.0.0.1/blog/posts/1.html", "", "1"},
        {"http://127.0.0.1/other/2.html", "", "2"}}},
      {"<rss><channel><title>A</title><link>/</link>"
       "<item><title>1</title><link>../up.html</link></item>"
       "<item><title>2</title><link>https://127.0.0.1:8443/abs</link></item></channel></rss>",
       {{"http://127.0.0.1/", "-", "++*A "},
        {"http://127.0.0.1/up.html", "", "1"},
        {"https://127.0.0.1:8443/abs", "", "2"}}},
      {"<feed xmlns=\"http://www.w3.org/2005/Atom\" xml:base=\"/atom/\"><title>F</title>"
       "<link href=\"index.html\"/>"
       "<entry><title>E</title><link xml:base=\"entries/\" href=\"e1\"/></entry></feed>",
       {{"http://127.0.0.1/atom/index.html", "-", "++*F "},
        {"http://127.0.0.1/atom/entries/e1", "", "E"}}},
  };
  for (const auto& [feed, rows] : cases) EXPECT_EQ(RowsOf(feed), rows) << feed;
}

// In this format the items are siblings of the channel under rdf:RDF, not its children, so looking
// inside the channel alone would find none. The image beside them gets a row too, with its link as
// the Url and not the address of the picture.
TEST(FeedReadingTest, Rss090ListsTheItemsBesideItsChannel) {
  EXPECT_EQ(RowsOf("<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\" "
                   "xmlns=\"http://my.netscape.com/rdf/simple/0.9/\">"
                   "<channel><title>Old</title><link>http://127.0.0.1/</link>"
                   "<description>d</description></channel>"
                   "<image><title>Logo</title><url>http://127.0.0.1/l.gif</url>"
                   "<link>http://127.0.0.1/</link></image>"
                   "<item><title>One</title><link>http://127.0.0.1/1</link></item>"
                   "<item><title>Two</title><link>http://127.0.0.1/2</link></item></rdf:RDF>"),
            (Rows{{"http://127.0.0.1/", "-", "++*Old  -  d "},
                  {"http://127.0.0.1/", "", "Logo"},
                  {"http://127.0.0.1/1", "", "One"},
                  {"http://127.0.0.1/2", "", "Two"}}));
}

TEST(FeedReadingTest, DatesAreReadInOrderOfPreference) {
  // The year is left out and the time is shown as written, without converting the zone:
  // 08:30:00+09:00 and 08:30:00Z both give 08:30:00. That is why this test sets no time zone. Date
  // and time are joined by a full-width space.
  const std::string at = "06/03" + Space() + "12:00:00";
  const std::string later = "07/04" + Space() + "08:30:00";
  struct Case {
    const char* what;
    std::string feed;
    std::string date;
  };
  // These openings leave their elements unclosed; each case adds its dates and the matching end
  // tags.
  const std::string atom = "<feed xmlns=\"http://www.w3.org/2005/Atom\"><title>t</title><entry>";
  const std::string atom03 = "<feed version=\"0.3\" xmlns=\"http://purl.org/atom/ns#\"><entry>";
  const std::string rss =
      "<rss xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
      "xmlns:dcterms=\"http://purl.org/dc/terms/\"><channel><item>";
  // Where a case has two dates, the one that must win stands second in the markup, so taking the
  // first date found would fail. An item with just a pubDate has an empty date cell.
  const Case cases[] = {
      {"Atom published alone", atom + "<published>2004-06-03T12:00:00Z</published></entry></feed>",
       at},
      {"Atom updated over an earlier published",
       atom + "<published>2004-06-03T12:00:00Z</published>"
              "<updated>2004-07-04T08:30:00+09:00</updated></entry></feed>",
       later},
      {"Atom 0.3 modified over an earlier issued",
       atom03 + "<issued>2004-06-03T12:00:00Z</issued>"
                "<modified>2004-07-04T08:30:00Z</modified></entry></feed>",
       later},
      {"Atom 0.3 issued alone", atom03 + "<issued>2004-06-03T12:00:00Z</issued></entry></feed>",
       at},
      {"dcterms:modified",
       rss + "<dcterms:modified>2004-06-03T12:00:00Z</dcterms:modified>"
             "</item></channel></rss>",
       at},
      {"dc:date over a dcterms date before it",
       rss + "<dcterms:modified>2004-06-03T12:00:00Z</dcterms:modified>"
             "<dc:date>2004-07-04T08:30:00Z</dc:date></item></channel></rss>",
       later},
      {"RSS 2.0 pubDate is not shown",
       rss + "<pubDate>Thu, 03 Jun 2004 12:00:00 GMT</pubDate></item></channel></rss>", ""},
  };
  for (const Case& c : cases) {
    const Rows rows = RowsOf(c.feed);
    // The heading row is there even when the channel or feed has no title, so the entry is row 1.
    // The check has to be an ASSERT, because rows[1] would be out of range otherwise.
    ASSERT_EQ(rows.size(), 2u) << c.what;
    EXPECT_EQ(rows[1][1], c.date) << c.what;
  }
}

TEST(FeedReadingTest, Atom03TaglineAndBase64Texts) {
  // The tagline takes the place a description has in a heading. The entry's base64 is broken by a
  // newline, which decoding must pass over. Escaped markup is unescaped but its tags are kept, so
  // the summary shows a literal <b>bold</b>.
  EXPECT_EQ(RowsOf("<feed version=\"0.3\" xmlns=\"http://purl.org/atom/ns#\">"
                   "<title mode=\"base64\">SGVsbG8sIEF0b20=</title><tagline>Sub</tagline>"
                   "<link rel=\"alternate\" type=\"text/html\" href=\"http://127.0.0.1/\"/>"
                   "<entry><title mode=\"base64\">5pel5pys6Kqe44Gu\n44K/44Kk44OI44Or</title>"
                   "<link rel=\"alternate\" href=\"http://127.0.0.1/e\"/>"
                   "<summary mode=\"escaped\">&lt;b&gt;bold&lt;/b&gt;</summary></entry></feed>"),
            (Rows{{"http://127.0.0.1/", "-", "++*Hello, Atom  -  Sub "},
                  {"http://127.0.0.1/e", "", S("日本語のタイトル  -  <b>bold</b>")}}));
}

// A guid fills in for a missing link unless isPermaLink is "false" or its text is no web address,
// like the tag: one; then the Url stays empty. "/p/2" is resolved like a link. The last item has
// both, and its link wins over the guid, while its dc texts replace the missing title and
// description.
TEST(FeedReadingTest, GuidPermalinksAndDublinCoreTextsStandIn) {
  EXPECT_EQ(
      RowsOf("<rss xmlns:dc=\"http://purl.org/dc/elements/1.1/\"><channel>"
             "<dc:title>DC channel</dc:title><link>http://127.0.0.1/</link>"
             "<item><title>permalink</title><guid>http://127.0.0.1/p/1</guid></item>"
             "<item><title>marked</title><guid isPermaLink=\"true\">/p/2</guid></item>"
             "<item><title>not one</title><guid isPermaLink=\"false\">http://127.0.0.1/3</guid>"
             "</item>"
             "<item><title>no address</title><guid>tag:127.0.0.1,2004:4</guid></item>"
             "<item><link>http://127.0.0.1/5</link><guid>http://127.0.0.1/p/5</guid>"
             "<dc:title>DC title</dc:title><dc:description>DC text</dc:description></item>"
             "</channel></rss>"),
      (Rows{{"http://127.0.0.1/", "-", "++*DC channel "},
            {"http://127.0.0.1/p/1", "", "permalink"},
            {"http://127.0.0.1/p/2", "", "marked"},
            {"", "", "not one"},
            {"", "", "no address"},
            {"http://127.0.0.1/5", "", "DC title  -  DC text"}}));
}

TEST(FeedReadingTest, OnlyItemsMakeRowsUnderTheChannelsHeading) {
  // The feeds below are three spellings of the same content, so they share one result. An
  // atom:link must not be taken for the channel's own link, a textInput must not become a row, and
  // neither a prefix nor an unfamiliar name space may hide an element.
  const Rows expected{{"http://127.0.0.1/", "-", "++*Real  -  d "},
                      {"http://127.0.0.1/1", "", "One"}};
  const std::pair<const char*, std::string> cases[] = {
      {"RSS 2.0 with elements before the channel and after the items",
       "<rss version=\"2.0\" xmlns:atom=\"http://www.w3.org/2005/Atom\">"
       "<atom:link rel=\"hub\" href=\"http://127.0.0.1/hub\"/><channel>"
       "<atom:link rel=\"self\" href=\"http://127.0.0.1/rss\"/>"
       "<title>Real</title><link>http://127.0.0.1/</link><description>d</description>"
       "<item><title>One</title><link>http://127.0.0.1/1</link></item>"
       "<atom:link rel=\"next\" href=\"http://127.0.0.1/rss?page=2\"/>"
       "<textInput><title>Search</title><link>http://127.0.0.1/s</link></textInput>"
       "</channel></rss>"},
      {"RSS 1.0 with prefixed elements",
       "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\" "
       "xmlns:rss=\"http://purl.org/rss/1.0/\"><rss:channel rdf:about=\"http://127.0.0.1/\">"
       "<rss:title>Real</rss:title><rss:link>http://127.0.0.1/</rss:link>"
       "<rss:description>d</rss:description><rss:items><rdf:Seq>"
       "<rdf:li rdf:resource=\"http://127.0.0.1/1\"/></rdf:Seq></rss:items></rss:channel>"
       "<rss:item rdf:about=\"http://127.0.0.1/1\"><rss:title>One</rss:title>"
       "<rss:link>http://127.0.0.1/1</rss:link></rss:item></rdf:RDF>"},
      {"RSS 2.0 in a name space of its own",
       "<rss xmlns=\"http://127.0.0.1/ns/rss\"><channel><title>Real</title>"
       "<link>http://127.0.0.1/</link><description>d</description>"
       "<item><title>One</title><link>http://127.0.0.1/1</link></item></channel></rss>"},
  };
  for (const auto& [what, feed] : cases) EXPECT_EQ(RowsOf(feed), expected) << what;
}

TEST(FeedReadingTest, OldAndPrefixedFeedsAreRecognisedForRegistering) {
  // The check gets raw bytes. The first sample uses rdf and rss prefixes it never declares, so
  // recognising it cannot depend on resolved name spaces; the last has the words channel and feed
  // as plain text, which must not be enough.
  const std::pair<const char*, bool> cases[] = {
      {"<rdf:RDF><rss:channel><rss:title>t</rss:title></rss:channel></rdf:RDF>", true},
      {"<feed version=\"0.3\" xmlns=\"http://purl.org/atom/ns#\"><title>t</title></feed>", true},
      {"<atom:feed xmlns:atom=\"http://www.w3.org/2005/Atom\"></atom:feed>", true},
      {"<html><body>a channel, a feed</body></html>", false},
  };
  for (const auto& [bytes, feed] : cases) EXPECT_EQ(LooksLikeFeed(bytes), feed) << bytes;
}

TEST(FeedReadingTest, NoFeedTextMakesAHeadingRow) {
  // "++*" at the start of a File name marks a heading, so the same characters in feed text have
  // their * made full-width. This holds for each occurrence, and for descriptions as well as
  // titles.
  const Rows rows = RowsOf(Rss2("++*Top",
                                "<item><title>++*Breaking ++*news</title></item>"
                                "<item><title>a</title><description>++*x</description>"
                                "</item>"));
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0][2], S("++*++＊Top "));
  EXPECT_EQ(rows[1][2], S("++＊Breaking ++＊news"));
  EXPECT_EQ(rows[2][2], S("a  -  ++＊x"));
  // Row 0 is the real heading and keeps the program's own "++*" in front of the altered title, so
  // the loop starts after it.
  for (std::size_t row = 1; row < rows.size(); ++row) {
    EXPECT_FALSE(PaintsAsHeading(rows[row][2])) << rows[row][2];
  }
}

}  // namespace
}  // namespace vorlane
