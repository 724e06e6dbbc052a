#include "crawler/crawl/site_key.h"

#include <gtest/gtest.h>

namespace zarn {
namespace {

TEST(SiteKeyTest, DropsTheFirstLabelAndTheCommonPieces) {
  const struct {
    const char* url;
    const char* key;
  } cases[] = {
      {"http://www.example.com/dir/page.html", "exampledirpagel"},
      // The text before the first "." never counts: another first label, another scheme
      // and letter case give the same key.
      {"https://WWW2.Example.COM/Dir/Page.HTML", "exampledirpagel"},
      {"http://web.example.com/dir/page.html", "exampledirpagel"},
      // ... but a host without the leading label loses its name to the first dot instead.
      {"http://example.com/dir/page.html", "dirpagel"},
      // Every removal runs once over the text: "ccoo" loses "co" and keeps the "co" it forms.
      {"http://a.ccoo/", "co"},
      {"http://a.b/x-y_z?q=1&r=%20~u", "bxyzq1r20u"},
      {"http://a.b/index.php?id=7", "bindexid7"},
      {"http://a.jp/site.cgi", "site"},
      {"nodot", "nodot"},
      {"http://www.a.net/", "a"},
      {"mailto:user@x.org", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(SiteKey(c.url), c.key) << c.url;
}

TEST(SiteKeyTest, LooksAtThreeHundredBytesAfterTheFirstDot) {
  const std::string tail(400, 'q');
  EXPECT_EQ(SiteKey("http://www." + tail), std::string(300, 'q'));
  // Pieces removed after the cut do not make room for more of the URL.
  EXPECT_EQ(SiteKey("http://www." + std::string(100, '/') + tail), std::string(200, 'q'));
}

TEST(SiteKeyTest, LengthChoosesTheList) {
  const struct {
    std::size_t length;
    SiteKeyLength list;
  } cases[] = {{0, SiteKeyLength::kShort}, {39, SiteKeyLength::kShort},
               {40, SiteKeyLength::kMid},  {79, SiteKeyLength::kMid},
               {80, SiteKeyLength::kLong}, {300, SiteKeyLength::kLong}};
  for (const auto& c : cases) {
    EXPECT_EQ(SiteKeyLengthOf(std::string(c.length, 'k')), c.list) << c.length;
  }
}

}  // namespace
}  // namespace zarn
