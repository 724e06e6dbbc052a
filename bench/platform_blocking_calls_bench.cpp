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

namespace {

// The UI thread: runs what is posted until it is told to end.
class QueueThread {
 public:
  QueueThread() : thread_([this] { Loop(); }) {}
  ~QueueThread() {
    {
      std::lock_guard lock(mutex_);
      ending_ = true;
    }
    changed_.notify_one();
    thread_.join();
  }
  void Post(std::function<void()> task) {
    {
      std::lock_guard lock(mutex_);
      tasks_.push_back(std::move(task));
    }
    changed_.notify_one();
  }

 private:
  void Loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
      changed_.wait(lock, [this] { return ending_ || !tasks_.empty(); });
      if (tasks_.empty()) return;
      std::function<void()> next = std::move(tasks_.front());
      tasks_.pop_front();
      lock.unlock();
      next();
      lock.lock();
    }
  }
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::function<void()>> tasks_;
  bool ending_ = false;
  std::thread thread_;
};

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
