/*
 * Checks which image addresses are collected from a page's markup and which bodies are worth
 * scanning. Scan gathers what ScanImageAddresses hands to its callback, so the tests can compare
 * whole lists, order included. The size limits belong to WantsImageScan and are tested apart from
 * the scan itself.
 */
#include "browser/prefetch/image_scan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorlane {
namespace {

// Returning true from the callback asks the scan to go on, so this collects until the body ends.
std::vector<std::string> Scan(const std::string& body, const std::string& page) {
  std::vector<std::string> found;
  ScanImageAddresses(body, page, [&](const std::string& address) {
    found.push_back(address);
    return true;
  });
  return found;
}

struct ScanCase {
  const char* name;
  std::string markup;
  std::vector<std::string> expected;
};

TEST(ImageScanTest, FindsTheImageAddressesOfAPage) {
  const std::string page = "http://h/dir/page.html";
  const std::vector<ScanCase> cases = {
      {"relative, double quotes", R"(<img src="a.gif">)", {"http://h/dir/a.gif"}},
      {"single quotes, any case", R"(<IMG SRC='/b.JPG'>)", {"http://h/b.JPG"}},
      {"absolute kept as written", R"(<img src="HTTP://Other/x.png">)", {"HTTP://Other/x.png"}},
      {"https and ftp kept",
       R"(<img src="https://s/a.png"><img src="ftp://f/b.gif">)",
       {"https://s/a.png", "ftp://f/b.gif"}},
      {"unquoted value without blanks", "<img src = c.png >", {"http://h/dir/c.png"}},
      {"%3F becomes ?", R"(<img src="x.cgi%3fid=1.gif">)", {"http://h/dir/x.cgi?id=1.gif"}},
      {"the misspelt type", R"(<img src="p.jepg">)", {"http://h/dir/p.jepg"}},
      {"other types left",
       R"(<img src="p.jpeg"><script src="s.js"></script><img src="i.bmp">)",
       {}},
      {"mailto left", R"(<img src="MailTo:x@y.gif">)", {}},
      {"parent folders", R"(<img src="../up.gif">)", {"http://h/up.gif"}},
      {"srcset counts as src", R"(<img srcset="big.png">)", {"http://h/dir/big.png"}},
      {"each address once",
       R"(<img src="a.gif"><img src="a.gif"><img src="./a.gif">)",
       {"http://h/dir/a.gif"}},
  };
  for (const ScanCase& c : cases) {
    // The 90 blanks alone lift each body over the 87 bytes that WantsImageScan asks for.
    const std::string body = "<html><body>" + c.markup + std::string(90, ' ') + "</body></html>";
    EXPECT_EQ(Scan(body, page), c.expected) << c.name;
  }
  // A "src" with no ">" after it ends the scan.
  EXPECT_EQ(Scan("<html>" + std::string(90, ' ') + R"(<img src="a.gif"><img src="b.gif")", page),
            std::vector<std::string>{"http://h/dir/a.gif"});
}

TEST(ImageScanTest, OnlyBodiesOfTheScannedSizeAreScanned) {
  // Accepted lengths run from 87 to 200005 bytes, both included: one "<" plus 200004 letters
  // passes, and one letter more fails.
  EXPECT_FALSE(WantsImageScan(std::string(80, '<')));
  EXPECT_FALSE(WantsImageScan(std::string(86, '<')));
  EXPECT_TRUE(WantsImageScan(std::string(87, '<')));
  EXPECT_TRUE(WantsImageScan("<" + std::string(200004, 'x')));
  EXPECT_FALSE(WantsImageScan("<" + std::string(200005, 'x')));
  EXPECT_FALSE(WantsImageScan(std::string(1000, 'x')));  // no markup
}

TEST(ImageScanTest, TenThousandImagesAreScannedAndTheCallerCanStop) {
  std::string body = "<html><body>";
  // The remainder makes each of 5000 names appear twice, so 10000 tags give 5000 addresses. The
  // body is about 207 KB, above WantsImageScan's limit, yet the direct scan still covers it.
  for (int i = 0; i < 10000; ++i) body += "<img src=\"i" + std::to_string(i % 5000) + ".gif\">";
  EXPECT_EQ(Scan(body, "http://h/").size(), 5000u);
  int taken = 0;
  // The callback answers true, true, then false, so the third address is still counted and no
  // fourth is delivered.
  ScanImageAddresses(body, "http://h/", [&](const std::string&) { return ++taken < 3; });
  EXPECT_EQ(taken, 3);
}

}  // namespace
}  // namespace vorlane
