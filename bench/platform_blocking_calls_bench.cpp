// The cost of workers' synchronised calls to the UI thread: many workers each make calls that
// a single UI thread runs, as zarn's fifteen chains do at scale. Reports the calls per second,
// and per call the CPU time and the context switches (a finished call that woke every waiting
// worker made the switches, and the futex calls behind them, grow with the workers' number).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/threads/blocking_calls.h"
#include "support/queue_thread.h"

namespace {

using test_support::QueueThread;

struct Usage {
  double cpu_seconds;
  long switches;
};

Usage ProcessUsage() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  return {seconds(usage.ru_utime) + seconds(usage.ru_stime), usage.ru_nvcsw + usage.ru_nivcsw};
}

void BM_WorkersCallTheUiThread(benchmark::State& state) {
  const int workers = static_cast<int>(state.range(0));
  constexpr int kCallsPerWorker = 2000;
  platform::BlockingCalls calls;
  QueueThread ui;
  const auto post = [&ui](std::function<void()> task) { ui.Post(std::move(task)); };
  double cpu = 0;
  long switches = 0;
  for (auto _ : state) {
    const Usage before = ProcessUsage();
    std::vector<std::thread> threads;
    for (int w = 0; w < workers; ++w) {
      threads.emplace_back([&] {
        int counter = 0;
        for (int i = 0; i < kCallsPerWorker; ++i)
          static_cast<void>(calls.Call([&] { ++counter; }, post));
        benchmark::DoNotOptimize(counter);
      });
    }
    for (std::thread& t : threads) t.join();
    const Usage after = ProcessUsage();
    cpu += after.cpu_seconds - before.cpu_seconds;
    switches += after.switches - before.switches;
  }
  const double total = static_cast<double>(state.iterations()) * workers * kCallsPerWorker;
  state.counters["calls/s"] = benchmark::Counter(total, benchmark::Counter::kIsRate);
  state.counters["cpu_us/call"] = cpu * 1e6 / total;
  state.counters["switches/call"] = static_cast<double>(switches) / total;
  calls.BeginShutdown();
}
BENCHMARK(BM_WorkersCallTheUiThread)
    ->Arg(2)
    ->Arg(15)
    ->Arg(30)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
