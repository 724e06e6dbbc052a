// The keyword search on the real engine: a loopback search site of three result pages linked
// by "次へ", searched and walked as vorlane builds its window.
#include <gtest/gtest.h>

#include <QMdiArea>
#include <algorithm>
#include <string>
#include <vector>

#include "browser/sites/support/kiv_files.h"
#include "browser/sources/ui/support/search_window.h"
#include "common/codeset.h"
#include "common/file_io.h"
#include "common/sj.h"
#include "common/text_helpers.h"
#include "platform/ui/support/wait_until.h"

namespace vorlane {
namespace {

using common::Sj;
using test_support::WaitUntil;

struct SiteCodeSet {
  const char* encoding;  // the site file's
  const char* charset;   // the result pages'
  const char* keyword;   // 日本語 as the query carries it
};

// A result page in `charset`: two result links and, but on the last page, "次へ".
std::string ResultPage(const SiteCodeSet& c, int n, bool last) {
  const std::string i = std::to_string(n);
  std::string utf8 = "<html><head><meta charset=\"" + std::string(c.charset) + "\"><title>結果 " +
                     i + "</title></head><body><p>検索結果</p>" + "<a href=\"/r" + i +
                     "a.html\">結果" + i + "a</a> <a href=\"/r" + i + "b.html\">結果" + i + "b</a>";
  if (!last) utf8 += " <a href=\"/p" + std::to_string(n + 1) + ".html\">次へ</a>";
  utf8 += "</body></html>";
  const std::string cp932 = common::Utf8ToCp932(utf8);
  if (std::string_view(c.charset) == "UTF-8") return utf8;
  if (std::string_view(c.charset) == "EUC-JP") return common::SjisToEuc(cp932);
  return cp932;
}

class KeywordSearchEngineTest : public testing_search::SearchWindow,
                                public ::testing::WithParamInterface<SiteCodeSet> {
 protected:
  void SetUp() override {
    const SiteCodeSet& c = GetParam();
    testing_kiv::KivFields site;
    site.encoding = c.encoding;
    site.link = server_.Url("/s?q=");
    site.taillink = "&n=1";
    site.next_words = {"次へ"};
    testing_kiv::WriteSite(home_.path(), "Loopback", site);
    ASSERT_TRUE(common::WriteFileAtomic(home_ / "Vn_sheng.csv", "Loopback\r\n"));
    const std::string type = std::string("text/html; charset=") + c.charset;
    server_.Serve("/s", ResultPage(c, 1, false), type);
    server_.Serve("/p2.html", ResultPage(c, 2, false), type);
    server_.Serve("/p3.html", ResultPage(c, 3, true), type);
    for (const char* page : {"/r1a.html", "/r1b.html", "/r2a.html"}) {
      server_.Serve(page, "<html><head><title>r</title></head><body>r</body></html>");
    }
    Start();
  }
};

TEST_P(KeywordSearchEngineTest, ASearchWalksTheResultPagesByTheirNextRows) {
  const SiteCodeSet& c = GetParam();
  model_.KeywordBox().SetText(Sj("日本語"));
  model_.SearchKeyword();
  const std::string first = Url("/s?q=") + c.keyword + "&n=1";
  const std::vector<std::string> page1{first, Url("/r1a.html"), Url("/r1b.html"), Url("/p2.html")};
  ASSERT_TRUE(WaitUntil([&] { return Urls() == page1; })) << Urls().size();
  const ListModel& top = model_.Lists().top;
  EXPECT_EQ(top.Cell(0, kTopFileName), Sj("++*Root_日本語"));
  EXPECT_EQ(top.Cell(1, kTopFileName), Sj("結果1a"));
  EXPECT_EQ(top.Cell(1, kTopUrl2), Url("/r1b.html"));
  EXPECT_EQ(top.Cell(2, kTopUrl2), Url("/p2.html"));
  EXPECT_EQ(top.Cell(3, kTopFileName), "++*Next");
  // The query reached the server with the keyword in the site's code set.
  const std::vector<std::string> targets = server_.Targets();
  EXPECT_NE(std::find(targets.begin(), targets.end(), "/s?q=" + std::string(c.keyword) + "&n=1"),
            targets.end());

  // The next row: the second page is appended with its own next row.
  model_.Navigation().TopClick(3);
  std::vector<std::string> page2 = page1;
  for (const char* path : {"/r2a.html", "/r2b.html", "/p3.html"}) page2.push_back(Url(path));
  ASSERT_TRUE(WaitUntil([&] { return Urls() == page2; })) << Urls().size();
  EXPECT_EQ(top.Selected(), 3u);

  // Elsewhere and back to the same next row: that page was taken already.
  model_.Navigation().TopClick(1);
  ASSERT_TRUE(WaitUntil([&] {
    return !model_.Pages().Tab(0).View().Busy() &&
           model_.Pages().Tab(0).LastLocation == Url("/r1a.html");
  }));
  model_.Navigation().TopClick(3);
  ASSERT_TRUE(WaitUntil([&] {
    return server_.Count("/p2.html") == 2 && !model_.Pages().Tab(0).View().Busy() &&
           model_.Pages().Tab(0).LastLocation == Url("/p2.html");
  }));
  // One more round trip through the page, so that a late read would have arrived.
  bool read = false;
  model_.Pages().Tab(0).TakeSnapshot([&](platform::DocumentSnapshot) { read = true; });
  ASSERT_TRUE(WaitUntil([&] { return read; }));
  EXPECT_EQ(Urls(), page2);
  // Every visited page is in the Mid list.
  EXPECT_GE(model_.Lists().mid.RowCount(), 3u);
}

INSTANTIATE_TEST_SUITE_P(CodeSets, KeywordSearchEngineTest,
                         ::testing::Values(SiteCodeSet{"sjis", "Shift_JIS", "%93%FA%96%7B%8C%EA"},
                                           SiteCodeSet{"euc", "EUC-JP", "%C6%FC%CB%DC%B8%EC"},
                                           SiteCodeSet{"utf", "UTF-8",
                                                       "%E6%97%A5%E6%9C%AC%E8%AA%9E"}),
                         [](const auto& info) { return std::string(info.param.encoding); });

}  // namespace
}  // namespace vorlane
