#include "crawler/crawl/lazy_image_scan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "crawler/crawl/page_analysis.h"

namespace zarn {
namespace {

std::vector<std::string> Found(std::string_view text) {
  std::vector<std::string> found;
  ScanLazyImages(text, [&](std::string_view address) {
    found.emplace_back(address);
    return true;
  });
  return found;
}

struct SrcsetCase {
  const char* srcset;
  const char* largest;
};

TEST(LargestSrcsetCandidate, TakesTheWidestElseTheDensest) {
  const SrcsetCase cases[] = {
      {"a.jpg 480w, b.jpg 1080w, c.jpg 800w", "b.jpg"},
      {"a.jpg, b.jpg 2x, c.jpg 1.5x", "b.jpg"},
      {"  a.jpg   3x ,b.jpg 1x", "a.jpg"},                 // odd spacing
      {"a.jpg 1x,b.jpg 2x", "b.jpg"},                      // no blank after the comma
      {"/i/a,b.jpg 300w, /i/c,d.jpg 900w", "/i/c,d.jpg"},  // commas inside addresses
      {"a.jpg 100w 50h, b.jpg 200w 10h", "b.jpg"},         // heights are not sizes
      {"a.jpg, b.jpg", "a.jpg"},                           // both 1x: the first stays
      {"data:image/gif;base64,R0lGOD 2000w, real.jpg 600w", "real.jpg"},
      {"a.jpg 2x, b.jpg 400w", "b.jpg"},   // a width wins over any density
      {"a.jpg bogus, b.jpg 0x", "a.jpg"},  // unreadable descriptors count as 1x
      {"", ""},
      {" , ,", ""},
  };
  for (const SrcsetCase& c : cases) {
    EXPECT_EQ(LargestSrcsetCandidate(c.srcset), c.largest) << c.srcset;
  }
}

struct PageCase {
  std::string markup;
  std::vector<std::string> found;
};

TEST(ScanLazyImages, FindsEveryFormGalleriesWrite) {
  const PageCase cases[] = {
      {R"(<img src="spacer.gif" data-src="/p/1.jpg">)", {"/p/1.jpg"}},
      {R"(<IMG Data-Original='/p/2.jpg' class=lazy>)", {"/p/2.jpg"}},
      {R"(<img data-lazy-src=/p/3.jpg alt=x>)", {"/p/3.jpg"}},
      {R"(<img srcset="/s/4.jpg 320w, /l/4.jpg 1280w" src="/s/4.jpg">)", {"/l/4.jpg"}},
      {R"(<img data-srcset="/a/5.jpg 1x, /b/5.jpg 2x">)", {"/b/5.jpg"}},
      {R"(<picture><source srcset="/w/6.webp 800w, /w/6-big.webp 1600w" type="image/webp">)"
       R"(<img src="/w/6.jpg"></picture>)",
       {"/w/6-big.webp"}},
      {R"(<meta content="https://h.example/og.jpg" property="og:image">)",
       {"https://h.example/og.jpg"}},
      {R"(<meta name="og:image:url" content="/og2.jpg"><meta property="og:title" content="t.x">)",
       {"/og2.jpg"}},
      // A long inline placeholder never hides the real image that follows it.
      {"<img src=\"data:image/gif;base64," +
           std::string(400, 'A').append("\" data-src=\"/p/7.jpg\">"),
       {"/p/7.jpg"}},
      {R"(<img data-src="data:image/png;base64,iVBOR">)", {}},
      {R"(<a href="/page.html">no image attributes</a> <p>data-src="/not-a-tag.jpg"</p>)", {}},
      {R"(<img data-src = "/p/8.jpg" >)", {"/p/8.jpg"}},
      {R"(<img data-src="/p/9.jpg)", {"/p/9.jpg"}},  // the page ends inside the tag
  };
  for (const PageCase& c : cases) {
    EXPECT_EQ(Found(c.markup), c.found) << c.markup;
  }
}

// The page analysis examines these addresses as links: a gallery written with lazy attributes
// gives its images as file candidates, once each, without changing the scanned-value count.
TEST(ScanPageLinksWithLazyImages, GivesTheGalleryImagesAsFiles) {
  std::string body =
      R"(<img src="/img/blank.gif" data-src="/img/one.jpg" width=10>)"
      R"(<img srcset="/img/two-s.jpg 300w, /img/two-l.jpg 1200w" src="/img/two-s.jpg">)"
      R"(<picture><source srcset="/img/three.jpg 1x, /img/three@2x.jpg 2x"></picture>)"
      R"(<a href="/img/one.jpg">again</a>)";
  std::string page =
      "<html><head><title>gallery</title>"
      R"(<meta property="og:image" content="http://h.example/img/cover.jpg">)"
      "</head><body>" +
      body + "</body></html>";
  PageReadRules rules;
  rules.extensions = ExtensionSet({"jpg"});
  const PageRead read = ReadPage(page, "", rules);
  ASSERT_TRUE(read.analysable);
  std::vector<std::string> files;
  const LinkScanResult scan =
      ScanPageLinks(read, "http://h.example/g/index.html", rules, nullptr, [&](LinkVerdict v) {
        if (v.file) files.push_back(v.link);
        return true;
      });
  EXPECT_EQ(scan.end, LinkScanEnd::kNoMoreValues);
  // The lazy addresses are examined besides the values, not counted among them.
  EXPECT_EQ(scan.link_count, ScanLinkValues(read.LinkText(), nullptr, [](std::string_view) {
                               return true;
                             }).link_count);
  for (const char* wanted :
       {"http://h.example/img/one.jpg", "http://h.example/img/two-l.jpg",
        "http://h.example/img/three@2x.jpg", "http://h.example/img/cover.jpg"}) {
    EXPECT_NE(std::find(files.begin(), files.end(), wanted), files.end()) << wanted;
  }
}

}  // namespace
}  // namespace zarn
