/*
 * Gives SnapshotOfMarkup literal page bytes, an address and a content type, and checks the title,
 * links, images and frames of the snapshot it returns. No state passes between the tests: each
 * takes its own snapshots. Hrefs cuts a snapshot down to its link addresses so that a list can be
 * compared in one step. Expected Japanese texts pass through common::Sj, because the snapshot
 * holds CP932 whatever code set the page was written in.
 */
#include "platform/core/markup_snapshot.h"

#include <gtest/gtest.h>

#include "common/codeset.h"
#include "common/sj.h"

namespace platform {
namespace {

// An anchor without an href stays in the list as an empty string, so positions here match those in
// s.anchors.
std::vector<std::string> Hrefs(const DocumentSnapshot& s) {
  std::vector<std::string> out;
  for (const auto& a : s.anchors) out.push_back(a.href);
  return out;
}

// What a document's script reads from a shown page, read here from its bytes.
TEST(SnapshotOfMarkup, GivesTheTitleLinksTextsImagesAndFramesOfThePage) {
  const DocumentSnapshot s = SnapshotOfMarkup(
      "<html><head><title>\n  Spring   trip </title></head><body>"
      "<a href=\"a.jpg\">  first\n link </a><A HREF='../up.html'><b>次</b>へ</A>"
      "<a name=\"anchor\">no href</a><a href=\"mailto:x@example.com\">mail</a>"
      "<img src=\"img/p.png\"><img alt=\"none\">"
      "<script>var s = '<a href=\"fake.html\">';</script>"
      "<iframe src=\"inner.html\"></iframe><a href=\"sub/x y.html\">x<br>y</a>"
      "</body></html>",
      "http://127.0.0.1:8080/dir/index.html", "text/html");
  EXPECT_TRUE(s.has_document);
  EXPECT_TRUE(s.has_body);
  EXPECT_EQ(s.url, "http://127.0.0.1:8080/dir/index.html");
  EXPECT_EQ(s.title, "Spring trip");
  // Relative links are resolved against the page's folder: "../up.html" from /dir/index.html gives
  // /up.html, and the space in "x y.html" becomes %20. The mailto link is absolute already and
  // stays as it is.
  EXPECT_EQ(Hrefs(s), (std::vector<std::string>{
                          "http://127.0.0.1:8080/dir/a.jpg", "http://127.0.0.1:8080/up.html", "",
                          "mailto:x@example.com", "http://127.0.0.1:8080/dir/sub/x%20y.html"}));
  // The link inside the script's string is not an anchor, or there would be six. The fatal check
  // also protects the indexing below.
  ASSERT_EQ(s.anchors.size(), 5u);
  EXPECT_EQ(s.anchors[0].text, "first link");
  EXPECT_EQ(s.anchors[1].text, common::Sj("次へ"));
  EXPECT_EQ(s.anchors[4].text, "x\ny");
  EXPECT_EQ(s.images, (std::vector<std::string>{"http://127.0.0.1:8080/dir/img/p.png", ""}));
  ASSERT_EQ(s.frames.size(), 1u);
  EXPECT_EQ(s.frames[0].url, "http://127.0.0.1:8080/dir/inner.html");
  // The frame is listed with its resolved address, but its own document is not part of these
  // bytes.
  EXPECT_FALSE(s.frames[0].readable);
}

// Pages come in the Japanese code sets and say so in the header, in a meta tag or not at all;
// the texts come out in CP932 all the same.
TEST(SnapshotOfMarkup, ReadsThePageInItsCodeSet) {
  const std::string page_utf8 =
      "<html><head><title>春の写真</title></head><body><a href=\"a.html\">次のページ</a>"
      "</body></html>";
  const std::string cp932 = common::Utf8ToCp932(page_utf8);
  struct Case {
    std::string bytes;
    std::string declared;
  };
  const std::string euc_meta =
      "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=EUC-JP\">";
  for (const Case& c : {Case{page_utf8, "text/html; charset=UTF-8"}, Case{page_utf8, ""},
                        Case{cp932, "text/html; charset=Shift_JIS"}, Case{cp932, ""},
                        Case{"<html><head>" + euc_meta + "</head>" + page_utf8.substr(12), ""}}) {
    std::string bytes = c.bytes;
    // The bytes of the last case serve only as a marker: they are thrown away here and the page is
    // put together again from ASCII parts and EUC-JP text.
    if (bytes.find("EUC-JP") != std::string::npos) {
      // The same page written in EUC-JP.
      bytes = "";
      for (const std::string& part : {std::string("<html><head>") + euc_meta + "<title>",
                                      std::string("</title></head><body><a href=\"a.html\">"),
                                      std::string("</a></body></html>")}) {
        bytes += part;
        // The end of a part tells which text follows it. The meta tag also ends in a quote and a
        // bracket, but "<title>" comes after it in the same part, so the link text is added just
        // once.
        if (part.ends_with("<title>")) bytes += "\xBD\xD5\xA4\xCE\xBC\xCC\xBF\xBF";
        if (part.ends_with("\">")) bytes += "\xBC\xA1\xA4\xCE\xA5\xDA\xA1\xBC\xA5\xB8";
      }
    }
    const DocumentSnapshot s = SnapshotOfMarkup(bytes, "http://h/p.html", c.declared);
    EXPECT_EQ(s.title, common::Sj("春の写真")) << c.declared;
    ASSERT_EQ(s.anchors.size(), 1u) << c.declared;
    EXPECT_EQ(s.anchors[0].text, common::Sj("次のページ")) << c.declared;
  }
}

TEST(SnapshotOfMarkup, ABaseElementMovesTheLinksAndBrokenMarkupStillReads) {
  const DocumentSnapshot s = SnapshotOfMarkup(
      "<title>t</title><base href=\"http://other.example/root/\"><p><a href=x.jpg>x"
      "<table><tr><td><a href=\"/y.html\">y</table>",
      "http://h/dir/p.html", "");
  // The base replaces the page's address for both links: x.jpg lands under /root/, while /y.html
  // keeps only the base's host.
  EXPECT_EQ(Hrefs(s), (std::vector<std::string>{"http://other.example/root/x.jpg",
                                                "http://other.example/y.html"}));
  EXPECT_EQ(SnapshotOfMarkup("", "http://h/", "").anchors.size(), 0u);
  EXPECT_EQ(SnapshotOfMarkup("plain text, no markup", "http://h/", "").title, "");
}

}  // namespace
}  // namespace platform
