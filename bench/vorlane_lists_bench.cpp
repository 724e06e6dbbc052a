// AddRow of a 10,000-row Top list with every row queued for prefetching.
#include <benchmark/benchmark.h>

#include "browser/core/vorlane_commands.h"
#include "browser/lists/top_list_fill.h"

namespace {

// Measures how long TopListFill takes to add 10,000 prepared rows and end the list, without a real
// UI thread. This class runs both Call and Post on the caller's thread before returning, so the
// time includes that work but no thread switch.
class IdleUiThread : public platform::UiThread {
 public:
  bool Call(const std::function<void()>& fn) override {
    fn();
    return true;
  }
  void Post(std::function<void()> fn) override { fn(); }
  void ProcessEvents() override {}
  void Pause(int) override {}
  void BeginShutdown() override {}
};

void BM_AddList3TenThousandRows(benchmark::State& state) {
  std::vector<vorlane::TopRow> records;
  // The addresses share 97 hosts, but i in the path keeps each Url distinct: rows 0 and 97 are
  // both on host0, as pages 0 and 97.
  for (int i = 0; i < 10000; ++i) {
    records.push_back({.Url = "http://host" + std::to_string(i % 97) + ".example/page/" +
                              std::to_string(i) + ".html",
                       .Url2 = "http://host.example/next/" + std::to_string(i),
                       .Ex = "html",
                       .FileName = "Title of row " + std::to_string(i)});
  }
  vorlane::ListModel top(vorlane::TopListColumns());
  vorlane::PrefetchQueue queue;
  vorlane::VisitedUrls visited;
  vorlane::KeepGoingFlags flags;
  vorlane::CommandTable commands(vorlane::VorlaneCommands());
  IdleUiThread ui;
  platform::BackgroundTasks list_work;
  vorlane::TopListFill fill({top, queue, visited, flags, commands, ui, list_work});
  for (auto _ : state) {
    state.PauseTiming();  // emptying the previous list is not part of the fill
    fill.BeginList();
    state.ResumeTiming();
    for (const vorlane::TopRow& record : records) fill.AddRow(record);
    // Inside the timed part, so whatever ending the list costs counts towards the result.
    fill.EndList();
    benchmark::DoNotOptimize(queue.Size());
  }
}
BENCHMARK(BM_AddList3TenThousandRows)->Unit(benchmark::kMillisecond);

}  // namespace
