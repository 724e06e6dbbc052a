// The crawl lists under the load of a large crawl: 100,000 pages queued with their site keys
// and 1,000,000 candidate links queued with their duplicate test and random insertion. Both
// must stay linear (target: under 2 s together).
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "crawler/crawl/crawl_state.h"
#include "crawler/crawl/site_key.h"

namespace {

std::string PageUrl(int i) {
  return "http://www.site" + std::to_string(i % 20000) + ".example.com/dir" + std::to_string(i) +
         "/index.html";
}

std::string FileUrl(int i) {
  return "http://img" + std::to_string(i % 5000) + ".example.net/photos/" + std::to_string(i) +
         ".jpg";
}

void QueuePagesAndCandidates(benchmark::State& bench) {
  for (auto _ : bench) {
    zarn::CrawlState state;
    std::mt19937 random(1);
    for (int i = 0; i < 100000; ++i) {
      const std::string url = PageUrl(i);
      const std::string key = zarn::SiteKey(url);
      zarn::CaseFoldedList& keys = state.SiteKeysFor(key);
      if (!keys.contains(key)) keys.push_back(key);
      if (!state.CrawlList.contains(url)) state.CrawlList.push_back(url);
      if (!state.OverdriveList.contains(url)) state.OverdriveList.push_back(url);
    }
    for (int i = 0; i < 1000000; ++i) {
      // Every tenth link is seen twice.
      const std::string url = FileUrl(i % 10 == 9 ? i - 1 : i);
      if (state.FoundFiles.contains(url)) continue;
      state.FoundFiles.push_back(url);
      const auto at = random() % (state.CandidateList.size() + 1);
      state.CandidateList.insert(at, url + ",kw-");
    }
    benchmark::DoNotOptimize(state.CandidateList.size());
  }
}
BENCHMARK(QueuePagesAndCandidates)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
