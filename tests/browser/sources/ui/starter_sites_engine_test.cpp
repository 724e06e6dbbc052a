// The site files a fresh home ships, tried on loopback copies of their sites' result pages:
// the query each builds, and the rows and next row its rules take from such a page.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "browser/lists/top_row.h"
#include "browser/sites/site_file.h"
#include "browser/sources/keyword_search.h"
#include "browser/sources/ui/support/search_window.h"
#include "common/codeset.h"
#include "common/file_io.h"
#include "common/sj.h"
#include "common/text_helpers.h"
#include "platform/core/libxml2_xml.h"

namespace vorlane {
namespace {

using common::Sj;
using testing_search::WaitUntil;

// The macro comes from the build and names the home directory whose files are shipped.
const std::filesystem::path kShipped = VORLANE_SHIPPED_HOME;

// One shipped site with a small imitation of its result page. The expected rows follow the order
// of the anchors, and an anchor missing from both rows and next is one the site's rules must
// reject.
struct StarterCase {
  const char* site;               // the site file's name (UTF-8)
  const char* charset;            // the loopback copy's
  const char* query;              // what a search for 日本語 opens on the real site
  std::string links;              // the copy's anchors (UTF-8)
  std::vector<std::string> rows;  // the Top list's addresses after the root row
  const char* next;               // the next row's address; "" for none
};

// Builds the whole page in UTF-8 and converts it last, so that the bytes agree with the charset
// named in the meta tag. EUC-JP is reached by way of CP932; a charset other than UTF-8 and EUC-JP
// yields the CP932 bytes.
std::string Copy(const StarterCase& c) {
  const std::string utf8 = "<html><head><meta charset=\"" + std::string(c.charset) +
                           "\"><title>日本語 - 検索</title></head><body>" + c.links +
                           "</body></html>";
  if (std::string_view(c.charset) == "UTF-8") return utf8;
  const std::string cp932 = common::Utf8ToCp932(utf8);
  return std::string_view(c.charset) == "EUC-JP" ? common::SjisToEuc(cp932) : cp932;
}

// The address goes into the markup unescaped, so an & in a query stays a bare &.
std::string A(const std::string& href, const std::string& text) {
  return "<a href=\"" + href + "\">" + text + "</a> ";
}

class StarterSites : public testing_search::SearchWindow,
                     public ::testing::WithParamInterface<StarterCase> {};

// Runs in two stages. The shipped file is first read as it is and its query compared with the real
// site's; then only its link and taillink are rewritten, so the search goes to the loopback server
// while the shipped rules still pick the rows.
TEST_P(StarterSites, BuildTheirQueryAndTakeTheResultsOfACopyOfTheirPage) {
  const StarterCase& c = GetParam();
  const std::string name = Sj(c.site);
  // The temporary home has no Pageif directory yet, and copy_file does not create one.
  std::filesystem::create_directories(home_ / "Pageif");
  const std::filesystem::path file = home_ / "Pageif" / (std::string(c.site) + ".kiv");
  std::filesystem::copy_file(kShipped / "Pageif" / (std::string(c.site) + ".kiv"), file);

  SiteSetting site;
  ASSERT_TRUE(ReadSiteFile(fakes_.xml, file, site));
  EXPECT_TRUE(site.keyword);
  // This must come before the link is redirected, as it is the only check of the shipped link,
  // encoding and taillink.
  EXPECT_EQ(site.link + EncodedKeyword(Sj("日本語"), site.encoding) + site.taillink, c.query);

  // The same rules with the query sent to the loopback copy instead.
  std::unique_ptr<platform::XmlDocument> doc = fakes_.xml.Load(file);
  ASSERT_NE(doc, nullptr);
  // Everything else in the document is saved back as loaded, including the rules that sort the
  // links.
  doc->Root()->Find("usersetting/globalpage/page/link")->SetText(Url("/s?q="));
  // With an empty taillink the opened address ends at the keyword, which is how the expected first
  // row is built below.
  doc->Root()->Find("usersetting/globalpage/page/taillink")->SetText("");
  ASSERT_TRUE(doc->Save(file));
  // The names list is in CP932, hence the converted name, while the file path above uses the UTF-8
  // one. Both files must be in place before Start.
  ASSERT_TRUE(common::WriteFileAtomic(home_ / "Vn_sheng.csv", name + "\r\n"));
  server_.Serve("/s", Copy(c), std::string("text/html; charset=") + c.charset);
  Start();

  model_.KeywordBox().SetText(Sj("日本語"));
  model_.SearchKeyword();
  // The root row holds the search's own address. The keyword is encoded with the site's encoding,
  // which may differ from the charset of the page copy.
  std::vector<std::string> expected{Url("/s?q=") + EncodedKeyword(Sj("日本語"), site.encoding)};
  expected.insert(expected.end(), c.rows.begin(), c.rows.end());
  if (*c.next) expected.push_back(c.next);
  // The page loads asynchronously, so the list is polled until it equals the expectation in both
  // content and order; a surplus row fails it as well.
  ASSERT_TRUE(WaitUntil([&] { return Urls() == expected; })) << ::testing::PrintToString(Urls());
  if (*c.next) {
    // The next row is the last one. For the first case that is one root row, two results and the
    // next row, so index 3.
    EXPECT_EQ(model_.Lists().top.Cell(expected.size() - 1, kTopFileName), "++*Next");
  }
}

const std::string kWord = "%E6%97%A5%E6%9C%AC%E8%AA%9E";  // 日本語 in UTF-8

// The anchors mix results with links that must be dropped: the engine's own pages, caches,
// advertisements and help. Some sit close to the border. Google's "2" shares its address with
// "次へ", and that address may appear only once. A Yahoo subdomain counts as a result, and so do
// Wikipedia's own articles, but not its main page, its search page or a link with a fragment. On
// YouTube a watch link with a list parameter is dropped, and the empty next means no next row.
INSTANTIATE_TEST_SUITE_P(
    Shipped, StarterSites,
    ::testing::Values(
        StarterCase{"Google",
                    "UTF-8",
                    "https://www.google.co.jp/search?q=%E6%97%A5%E6%9C%AC%E8%AA%9E"
                    "&hl=ja&ie=UTF-8&oe=UTF-8",
                    A("https://www.google.co.jp/webhp?hl=ja", "Google") +
                        A("https://www.google.co.jp/search?q=" + kWord + "&tbm=isch", "画像") +
                        A("https://ja.wikipedia.org/wiki/" + kWord, "日本語 - Wikipedia") +
                        A("https://webcache.googleusercontent.com/search?q=cache:x", "キャッシュ") +
                        A("https://www.nihongo.example/", "日本語の学習") +
                        A("https://www.googleadservices.com/pagead/aclk?x", "日本語教室") +
                        A("https://www.google.co.jp/search?q=" + kWord + "&start=10", "2") +
                        A("https://www.google.co.jp/search?q=" + kWord + "&start=10", "次へ"),
                    {"https://ja.wikipedia.org/wiki/" + kWord, "https://www.nihongo.example/"},
                    "https://www.google.co.jp/search?q=%E6%97%A5%E6%9C%AC%E8%AA%9E&start=10"},
        StarterCase{
            "Yahoo JAPAN",
            "EUC-JP",
            "https://search.yahoo.co.jp/search?p=%E6%97%A5%E6%9C%AC%E8%AA%9E&ei=UTF-8",
            A("https://www.yahoo.co.jp/", "Yahoo! JAPAN") +
                A("https://search.yahoo.co.jp/image/search?p=x", "画像") +
                A("https://detail.chiebukuro.yahoo.co.jp/qa/question_detail/q1", "日本語の質問") +
                A("https://cache.yahoofs.jp/search/cache?c=1", "キャッシュ") +
                A("https://www.nihongo.example/", "日本語の学習") +
                A("https://search.yahoo.co.jp/search?p=x&b=11", "次へ"),
            {"https://detail.chiebukuro.yahoo.co.jp/qa/question_detail/q1",
             "https://www.nihongo.example/"},
            "https://search.yahoo.co.jp/search?p=x&b=11"},
        StarterCase{"Bing",
                    "Shift_JIS",
                    "https://www.bing.com/search?q=%E6%97%A5%E6%9C%AC%E8%AA%9E&setlang=ja&cc=JP",
                    A("https://www.bing.com/images/search?q=x", "画像") +
                        A("https://www.nihongo.example/a", "日本語とは") +
                        A("https://cc.bingj.com/cache.aspx?d=1", "キャッシュ") +
                        A("https://go.microsoft.com/fwlink/?x", "プライバシー") +
                        A("https://www.bing.com/search?q=x&first=11", "次のページ"),
                    {"https://www.nihongo.example/a"},
                    "https://www.bing.com/search?q=x&first=11"},
        StarterCase{"Google画像",
                    "UTF-8",
                    "https://www.google.co.jp/search?tbm=isch&hl=ja&q=%E6%97%A5%E6%9C%AC%E8%AA%9E",
                    A("https://www.google.co.jp/search?q=x&tbm=isch&tbs=isz:l", "大") +
                        A("https://photos.example/nihongo.html", "日本語の看板") +
                        A("https://www.google.co.jp/search?q=x&tbm=isch&start=20", "次へ"),
                    {"https://photos.example/nihongo.html"},
                    "https://www.google.co.jp/search?q=x&tbm=isch&start=20"},
        StarterCase{
            "Wikipedia",
            "UTF-8",
            "https://ja.wikipedia.org/w/index.php?search=%E6%97%A5%E6%9C%AC%E8%AA%9E"
            "&fulltext=1&ns0=1",
            A("https://ja.wikipedia.org/wiki/"
              "%E3%83%A1%E3%82%A4%E3%83%B3%E3%83%9A%E3%83%BC%E3%82%B8",
              "メインページ") +
                A("https://ja.wikipedia.org/wiki/Special:Search", "特別:検索") +
                A("https://ja.wikipedia.org/wiki/" + kWord, "日本語") +
                A("https://ja.wikipedia.org/wiki/" + kWord + "%E6%96%87%E6%B3%95", "日本語文法") +
                A("https://ja.wikipedia.org/w/index.php?search=x&offset=0&limit=20", "前の 20 件") +
                A("https://ja.wikipedia.org/w/index.php?search=x&offset=20&limit=20",
                  "次の 20 件") +
                A("https://foundation.wikimedia.org/wiki/Privacy_policy", "プライバシー") +
                A("https://ja.wikipedia.org/wiki/" + kWord + "#history", "歴史"),
            {"https://ja.wikipedia.org/wiki/" + kWord,
             "https://ja.wikipedia.org/wiki/" + kWord + "%E6%96%87%E6%B3%95"},
            "https://ja.wikipedia.org/w/index.php?search=x&offset=20&limit=20"},
        StarterCase{"YouTube",
                    "UTF-8",
                    "https://www.youtube.com/results?search_query=%E6%97%A5%E6%9C%AC%E8%AA%9E",
                    A("https://www.youtube.com/", "ホーム") +
                        A("https://www.youtube.com/watch?v=abc123", "日本語の発音") +
                        A("https://www.youtube.com/watch?v=def456&list=PL1", "再生リスト") +
                        A("https://www.youtube.com/@channel", "チャンネル"),
                    {"https://www.youtube.com/watch?v=abc123"},
                    ""}),
    [](const auto& info) {
      // GoogleTest accepts only letters, digits and underscores in a parameter name, and each must
      // be unique. "Yahoo JAPAN" becomes YahooJAPAN1; "Google画像" shrinks to Google, and its index
      // makes it Google3 beside Google0.
      std::string n = info.param.site;
      // The cast matters because isalnum is undefined for negative values, which the bytes of a
      // UTF-8 name can be where char is signed.
      std::erase_if(n, [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); });
      return n + std::to_string(info.index);
    });

TEST(StarterSiteList, EveryShippedNameHasItsSiteFile) {
  const std::optional<std::string> names = common::ReadWholeFile(kShipped / "Vn_sheng.csv");
  ASSERT_TRUE(names);
  // Counts the lines as the loop advances, one for each name checked.
  std::size_t lines = 0;
  for (std::size_t at = 0; at < names->size(); ++lines) {
    const std::size_t end = names->find("\r\n", at);
    // Every line, the last included, must end in CR LF. Stopping here also keeps the position from
    // being computed from npos.
    ASSERT_NE(end, std::string::npos);
    const std::string name = names->substr(at, end - at);
    EXPECT_TRUE(std::filesystem::is_regular_file(kShipped / "Pageif" /
                                                 common::PathFromCp932(name + ".kiv")))
        << common::Cp932ToUtf8(name);
    at = end + 2;
  }
  // An empty list would pass the loop without a single check, so a minimum is required.
  EXPECT_GE(lines, 4u);
  // The search-engine links are a list file: "address","title" lines.
  const std::optional<std::string> links = common::ReadWholeFile(kShipped / "Vn_sh.csv");
  ASSERT_TRUE(links);
  EXPECT_TRUE(links->starts_with("\"https://"));
}

}  // namespace
}  // namespace vorlane
