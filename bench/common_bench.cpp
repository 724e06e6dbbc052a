// Speed of the shared helpers on the paths the lists and the crawler run most often.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "common/comma_text.h"
#include "common/cp932_text.h"
#include "common/sj.h"
#include "common/url.h"

namespace {

void BM_UrlJoin(benchmark::State& state) {
  const std::string base = "http://www.example.co.jp/news/2004/06/index.html";
  const std::string link = "../05/article123.html?page=2";
  for (auto _ : state) {
    std::string joined = common::UrlJoin(base, link);
    benchmark::DoNotOptimize(joined);
  }
}
BENCHMARK(BM_UrlJoin);

// 4 KB of CP932 text: Japanese and ASCII mixed, as in a page title list or a page's text.
std::string Cp932Text4K() {
  const std::string piece =
      common::Sj("日本語のページ一覧とダウンロード Download list ソフト表示 ");
  std::string text;
  while (text.size() < 4096) text += piece;
  text.resize(4096);
  return text;
}

void BM_ContainsNoCaseAscii(benchmark::State& state) {
  const std::string text = Cp932Text4K();
  const std::string needle = "keyword";  // absent: the whole text is scanned
  for (auto _ : state) {
    bool found = common::ContainsNoCase(text, needle);
    benchmark::DoNotOptimize(found);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 4096);
}
BENCHMARK(BM_ContainsNoCaseAscii);

void BM_ContainsNoCaseJapanese(benchmark::State& state) {
  const std::string text = Cp932Text4K();
  const std::string needle = common::Sj("検索");  // absent
  for (auto _ : state) {
    bool found = common::ContainsNoCase(text, needle);
    benchmark::DoNotOptimize(found);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 4096);
}
BENCHMARK(BM_ContainsNoCaseJapanese);

void BM_ReadCommaText100(benchmark::State& state) {
  std::vector<std::string> items;
  for (int i = 0; i < 100; ++i) {
    // Mostly plain addresses, every tenth one needing quotes.
    items.push_back(i % 10 == 0 ? "http://www.example.co.jp/a b/" + std::to_string(i) + ".html"
                                : "http://www.example.co.jp/list/" + std::to_string(i) + ".html");
  }
  const std::string text = common::WriteCommaText(items);
  for (auto _ : state) {
    std::vector<std::string> read = common::ReadCommaText(text);
    benchmark::DoNotOptimize(read);
  }
}
BENCHMARK(BM_ReadCommaText100);

}  // namespace
