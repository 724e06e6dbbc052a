// Speed of a page worker's reading of one page: title, keyword candidates and the link scan
// with every link examined, without the network.
#include <benchmark/benchmark.h>

#include <string>

#include "common/sj.h"
#include "crawler/crawl/page_analysis.h"

namespace {

// About 100 KB of Shift_JIS markup holding 1,000 links of the kinds pages carry: absolute and
// relative pages, images, archives, redirect links and mail links, between paragraphs of text.
std::string PageWith1000Links() {
  std::string page =
      "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
      "charset=Shift_JIS\"><title>" +
      common::Sj("猫の写真ギャラリー【公式】 - 検索結果のページ") + "</title></head><body>\n";
  const std::string text = common::Sj("今日の猫の写真です。") + " Some words of text here. ";
  for (int i = 0; i < 1000; ++i) {
    const std::string n = std::to_string(i);
    switch (i % 5) {
      case 0:
        page += "<a href=\"http://site" + n + ".example/dir/page" + n + ".html\">" + n + "</a>";
        break;
      case 1:
        page += "<img src=\"img/cat" + n + ".jpg\" width=100 height=80>";
        break;
      case 2:
        page += "<a href='../files/archive" + n + ".zip'>zip</a>";
        break;
      case 3:
        page += "<a href=\"http://r.example/go?u=http://b" + n + ".example/x.jpg\">x</a>";
        break;
      default:
        page += "<a href=mailto:me" + n + "@mail.example>mail</a>";
        break;
    }
    if (i % 2 == 0) page += "<p>" + text + "</p>\n";
  }
  const std::string tail = "</body></html>";
  while (page.size() + text.size() + tail.size() <= 100000) page += text;
  page += tail;
  return page;
}

void BM_AnalysePage100KbWith1000Links(benchmark::State& state) {
  const std::string page = PageWith1000Links();
  zarn::PageReadRules rules;
  rules.folder_keyword = common::Sj("猫 写真");
  rules.describe_files = true;
  rules.extensions = zarn::ExtensionSet({"jpg", "zip", "gif"});
  std::size_t links = 0;
  std::size_t values = 0;
  for (auto _ : state) {
    const zarn::PageRead read = zarn::ReadPage(page, "", rules);
    links = 0;
    values = zarn::ScanPageLinks(read, "http://www.example.jp/cats/index.html", rules, nullptr,
                                 [&links](zarn::LinkVerdict verdict) {
                                   benchmark::DoNotOptimize(verdict);
                                   ++links;
                                   return true;
                                 })
                 .link_count;
  }
  state.counters["page_bytes"] = static_cast<double>(page.size());
  state.counters["values"] = static_cast<double>(values);
  state.counters["links_kept"] = static_cast<double>(links);
}
BENCHMARK(BM_AnalysePage100KbWith1000Links)->Unit(benchmark::kMicrosecond);

}  // namespace
