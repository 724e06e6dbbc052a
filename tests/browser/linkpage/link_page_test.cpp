/*
 * Checks how the fields of a link page become HTML lines and how the form's settings are stored. A
 * page is LinkPageHeader, one LinkPageRow for each link and LinkPageFooter, joined by
 * LinkPageText; the tests compare these lines exactly, or run the finished page back through the
 * link scanner. Texts are Shift-JIS bytes, so several cases use a character whose second byte
 * looks like a backslash. The last test covers the ini file, where key names and box contents are
 * crossed.
 */
#include "browser/linkpage/link_page.h"

#include <gtest/gtest.h>

#include "browser/harvest/link_scan.h"
#include "browser/linkpage/link_form_settings.h"
#include "common/file_io.h"
#include "common/ini_file.h"
#include "common/sj.h"
#include "support/temp_dir.h"

namespace vorlane {
namespace {

using common::Sj;

// The other collections stay empty and japanese keeps its default, which gives the header with the
// charset line. Tests change only what they are about.
LinkPageFields Sample() {
  LinkPageFields f;
  f.title = Sj("猫の本");
  f.description = Sj("猫の本のリンク");
  f.author_url = "http://me.example/";
  f.author_title = Sj("私のページ");
  return f;
}

TEST(LinkPageTest, TheLinesAreThoseOfTheLayout) {
  LinkPageFields f = Sample();
  // The meta lines keep a place for each of the four collections, so a lone second one reads
  // ",Cats2,,". The footer, in contrast, writes links only for filled ones.
  f.others[1] = {"http://c2.example/", "Cats2"};  // only collection 2 filled in
  std::vector<std::string> lines = LinkPageHeader(f, "2026/12/22");
  lines.push_back(LinkPageRow("http://a.example/1.html", Sj("一")));
  lines.push_back(LinkPageRow("http://b.example/", "++*Heading"));
  for (std::string& line : LinkPageFooter(f, "file:///home/help.html")) lines.push_back(line);
  const std::vector<std::string> expected = {
      "<html><head>",
      "<meta name=Vorlanelink-date content=\"2026/12/22\">",
      "<meta name=Vorlanelink-data content=\"" + Sj("猫の本のリンク") + "\">",
      "<meta name=Vorlanelink-other content=\",Cats2,,\">",
      "<meta name=Vorlanelink-otherUrl content=\",http://c2.example/,,\">",
      "<meta name=Vorlanelink-author content=\"" + Sj("私のページ") + "\">",
      "<meta name=Vorlanelink-authorUrl content=\"http://me.example/\">",
      "<meta http-equiv=Content-Type content=text/html; charset=shift_jis><title>" +
          Sj("猫の本 WebGuidepost01 WEB道しるべ</title></head><body>"),
      "<h1>" + Sj("猫の本　") + "Vorlanelink</h1>",
      "<h4>AUTHOR</h4>",
      "<a href=\"http://me.example/\">++*" + Sj("私のページ") + "</a><br>",
      "<h4>Date:2026/12/22</h4>",
      "<h4>" + Sj("猫の本のリンク") + "</h4>",
      "<h2>Link</h2>",
      "<a href=\"http://a.example/1.html\">" + Sj("一") + "</a><br>",
      "<a href=\"http://b.example/\">++*Heading</a><br>",
      "<h3>Others</h3>",
      "<a href=\"http://c2.example/\">++*VorlanelinkCats2</a><br>",
      // A local help page is never linked from a page meant to be published.
      "<hr>Vorlanelink<br>",
      "</body></html>",
  };
  EXPECT_EQ(lines, expected);
  // Each line gets CR LF, the last one included.
  EXPECT_EQ(LinkPageText({"a", "b"}), "a\r\nb\r\n");
}

TEST(LinkPageTest, LanguageAuthorAndChecks) {
  LinkPageFields f = Sample();
  f.japanese = false;
  f.author_url.clear();
  const std::vector<std::string> lines = LinkPageHeader(f, "d");
  // Without japanese the charset declaration goes and the title changes, but both still share one
  // line, so the later lines keep their positions.
  EXPECT_EQ(lines[7], "<title>" + Sj("猫の本　") + "Vorlanelink</title></head><body>");
  EXPECT_EQ(lines[10], "<a href=\"\">++*" + Sj("私のページ") + "</a><br>");  // no address
  f.author_title.clear();
  // With address and title both empty, the AUTHOR heading and its link go. An empty address alone,
  // as just above, keeps them.
  EXPECT_EQ(LinkPageHeader(f, "d").size(), lines.size() - 2);  // no AUTHOR lines

  EXPECT_EQ(CheckLinkPage(f), LinkPageProblem::kNone);
  f.description.clear();
  EXPECT_EQ(CheckLinkPage(f), LinkPageProblem::kNoDescription);
  f.title.clear();
  // Title and description are both empty by now, and the title is the one reported, because it is
  // checked first.
  EXPECT_EQ(CheckLinkPage(f), LinkPageProblem::kNoTitle);
  EXPECT_EQ(LinkPageProblemText(LinkPageProblem::kNoTitle), Sj("タイトルを入力して下さい"));
  EXPECT_EQ(LinkPageProblemText(LinkPageProblem::kNoDescription), Sj("説明を入力して下さい"));
}

TEST(LinkPageTest, AngleBracketsLeaveEveryBox) {
  LinkPageFields f = Sample();
  f.description = "<b>bold</b> " + Sj("ソ<>");  // "ソ" ends in 0x5C, never taken for a bracket
  f.others[3].title = "<i>";
  RemoveAngleBrackets(f);
  // Only the bracket characters go; the letters and the slash of a tag stay, so "<b>bold</b>"
  // turns into "bbold/b".
  EXPECT_EQ(f.description, "bbold/b " + Sj("ソ"));
  EXPECT_EQ(f.others[3].title, "i");
}

TEST(LinkPageTest, HarvestedItGivesHeadingRowsForTheAuthorAndTheOtherCollections) {
  LinkPageFields f = Sample();
  f.others[0] = {"http://c1.example/", "Dogs"};
  f.others[2] = {"http://c3.example/", "Birds"};
  std::vector<std::string> lines = LinkPageHeader(f, "2026/12/22");
  lines.push_back(LinkPageRow("http://a.example/1.html", "One"));
  lines.push_back(LinkPageRow("http://a.example/a.cgi?x=1&y=2", "Query"));
  for (std::string& line : LinkPageFooter(f, "http://home.example/")) lines.push_back(line);
  const std::string page = LinkPageText(lines);

  std::vector<std::string> rows;
  LinkFilterOptions options;
  options.page_url = "http://me.example/links.html";
  // The page just built is read as a harvested one would be: each link found is filtered and, if
  // kept, noted as address and title.
  ScanLinks(page, true, {}, [&](std::string_view raw, std::string_view anchor) {
    if (auto link = FilterLink(raw, anchor, options, {}))
      rows.push_back(link->url + " " + link->title);
  });
  // The empty collections 2 and 4 give no row, and the "++*" that marks a heading survives the
  // round trip. The query's "&" also comes back as it went in.
  EXPECT_EQ(rows, (std::vector<std::string>{
                      "http://me.example/ ++*" + Sj("私のページ"),
                      "http://a.example/1.html One",
                      "http://a.example/a.cgi?x=1&y=2 Query",
                      "http://c1.example/ ++*VorlanelinkDogs",
                      "http://c3.example/ ++*VorlanelinkBirds",
                      "http://home.example/ Vorlanelink",
                  }));
}

TEST(LinkPageTest, TextsFromTheListAndTheBoxesStayTextAndValuesStayValues) {
  struct Case {
    std::string url;
    std::string title;
    std::string line;
  };
  // Addresses stand inside a quoted attribute and titles between tags, so the two are escaped
  // differently. In an address the quote and both brackets are replaced, so it cannot end its
  // attribute; in a title "&" and the brackets are replaced, while a quote stays as it is.
  const Case cases[] = {
      {"http://a.example/", "<img src=x onerror=alert(1)>",
       "<a href=\"http://a.example/\">&lt;img src=x onerror=alert(1)&gt;</a><br>"},
      {"http://a.example/\" onmouseover=\"alert(1)", "t",
       "<a href=\"http://a.example/&quot; onmouseover=&quot;alert(1)\">t</a><br>"},
      {"http://a.example/><script>x</script>", "Tom & Jerry </a>",
       "<a href=\"http://a.example/&gt;&lt;script&gt;x&lt;/script&gt;\">Tom &amp; Jerry "
       "&lt;/a&gt;</a><br>"},
      // A query's "&name=" stays plain; an "&" that could start a reference does not.
      {"http://a.example/a.cgi?x=1&y=2&lt&#60;&", Sj("猫&犬"),
       "<a href=\"http://a.example/a.cgi?x=1&y=2&amp;lt&amp;#60;&amp;\">" + Sj("猫&amp;犬") +
           "</a><br>"},
      // "ソ" ends in the byte of "\\", never taken for anything to escape.
      {"http://a.example/", Sj("ソ\""), "<a href=\"http://a.example/\">" + Sj("ソ\"") + "</a><br>"},
  };
  for (const Case& c : cases) EXPECT_EQ(LinkPageRow(c.url, c.title), c.line) << c.url;

  LinkPageFields f = Sample();
  f.author_url = "x\" onclick=\"y";
  // Text that already looks escaped is escaped again, giving "&amp;amp;", so a reader sees exactly
  // what was typed in the box.
  f.author_title = "&amp;";
  // The same title is used in two places: the meta value needs "&quot;T&quot;", while the link
  // text in the footer keeps plain quotes.
  f.others[0] = {"http://c1.example/?a=\"", "\"T\""};
  std::vector<std::string> lines = LinkPageHeader(f, "2026/12/22");
  for (std::string& line : LinkPageFooter(f, "https://home.example/?a=1&b=2")) {
    lines.push_back(line);
  }
  const std::string page = LinkPageText(lines);
  // The quote typed into the author address must not appear raw before onclick, or the rest would
  // be read as an attribute of its own.
  EXPECT_EQ(page.find("\" onclick"), std::string::npos);
  EXPECT_NE(page.find("<meta name=Vorlanelink-authorUrl content=\"x&quot; onclick=&quot;y\">"),
            std::string::npos);
  EXPECT_NE(page.find("<meta name=Vorlanelink-other content=\"&quot;T&quot;,,,\">"),
            std::string::npos);
  EXPECT_NE(page.find("++*&amp;amp;</a>"), std::string::npos);
  EXPECT_NE(page.find("<a href=\"http://c1.example/?a=&quot;\">++*Vorlanelink\"T\"</a>"),
            std::string::npos);
  // A web address for the program makes its name a link, unlike the file address in the layout
  // test.
  EXPECT_NE(page.find("<hr><a href=\"https://home.example/?a=1&b=2\">Vorlanelink</a><br>"),
            std::string::npos);
}

TEST(LinkFormSettingsTest, KeysCrossTheBoxesAsTheFileHasThem) {
  testing_support::TempDir dir;
  const auto file = dir.path() / "Linkform.ini";
  EXPECT_EQ(ReadLinkFormSettings(file).width, 780);  // no file: the defaults
  LinkFormSettings s;
  s.author_url = "http://me.example/";
  s.author_title = "Me";
  s.collection1_url = "http://c1.example/";
  s.collection1_title = "C1";
  s.collection2_url = "http://c2.example/";
  s.collection2_title = "C2";
  s.left = 10;
  ASSERT_TRUE(WriteLinkFormSettings(file, s));
  const common::IniFile ini(file);
  // The keys ending in Name hold the addresses and those holding Url in their name hold the
  // titles. Reading and writing have to keep the same crossing, or stored files would come back
  // with the boxes swapped.
  EXPECT_EQ(ini.ReadString("Setup", "YourpageName", ""), "http://me.example/");
  EXPECT_EQ(ini.ReadString("Setup", "YourpageUrl", ""), "Me");
  EXPECT_EQ(ini.ReadString("Setup", "FvName", ""), "http://c1.example/");
  EXPECT_EQ(ini.ReadString("Setup", "FvUrl", ""), "C1");
  EXPECT_EQ(ini.ReadString("Setup", "FvName2", ""), "http://c2.example/");
  EXPECT_EQ(ini.ReadString("Setup", "FvUrl2", ""), "C2");
  const LinkFormSettings back = ReadLinkFormSettings(file);
  EXPECT_EQ(back.collection2_title, "C2");
  EXPECT_EQ(back.left, 10);
  // The position from the top was never set, so its default was written and read back.
  EXPECT_EQ(back.top, 200);

  // The length is given because the text starts with a zero byte, at which a plain C string would
  // end. The section line lacks its closing bracket and the width is no number, so the default has
  // to come back.
  ASSERT_TRUE(common::WriteFileAtomic(file, std::string("\x00\xff[Form\nWidth=x\n", 16)));
  EXPECT_EQ(ReadLinkFormSettings(file).width, 780);
}

}  // namespace
}  // namespace vorlane
