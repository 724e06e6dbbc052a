// The browsing history listed into the Top list: 100,000 visited pages, newest first, with the
// UI's pending events let through after each entry as the listing does (target: under 1 s).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "browser/core/command_ids.h"
#include "browser/shell/support/model_fakes.h"
#include "platform/core/sqlite_history_store.h"

namespace {

void ListHistoryOf100000Pages(benchmark::State& bench) {
  const std::filesystem::path home = std::filesystem::temp_directory_path() /
                                     ("vorlane_history_bench_" + std::to_string(getpid()));
  std::filesystem::create_directories(home);
  {
    vorlane::testing_fakes::ModelFakes fakes;
    for (int i = 0; i < 100000; ++i) {
      fakes.history.RecordVisit(
          "https://site" + std::to_string(i % 997) + ".example/page/" + std::to_string(i) + ".html",
          "Page " + std::to_string(i), 1700000000 + i * 7);
    }
    vorlane::testing_fakes::HeadlessVorlane vorlane(fakes, home);
    vorlane.Start();
    for (auto _ : bench) {
      vorlane.model.Commands().Execute(vorlane::cmd::kHistoryList);
      // The store is read on a worker; the rows are added on the UI thread after it.
      vorlane::testing_fakes::PumpUntil(fakes.ui,
                                        [&] { return vorlane.model.Lists().top.Selected() == 0u; });
      benchmark::DoNotOptimize(vorlane.model.Lists().top.RowCount());
    }
    bench.counters["rows"] = static_cast<double>(vorlane.model.Lists().top.RowCount());
  }
  std::filesystem::remove_all(home);
}
BENCHMARK(ListHistoryOf100000Pages)->Unit(benchmark::kMillisecond)->Iterations(5);

// The same number of pages read back from the history database itself.
void ReadHistoryDatabaseOf100000Pages(benchmark::State& bench) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("vorlane_history_db_" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  {
    platform::SqliteHistoryStore store(folder / "Vn_history.sqlite");
    for (int i = 0; i < 100000; ++i) {
      store.RecordVisit(
          "https://site" + std::to_string(i % 997) + ".example/page/" + std::to_string(i) + ".html",
          "Page " + std::to_string(i), 1700000000 + i * 7);
    }
    for (auto _ : bench) benchmark::DoNotOptimize(store.Entries().size());
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(ReadHistoryDatabaseOf100000Pages)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
