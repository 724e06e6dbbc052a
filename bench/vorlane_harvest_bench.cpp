// Link harvesting: ScanLinks and FilterLink over generated pages of 1 MB (10,000 anchors) and
// 10 MB (100,000 anchors) without the UI, and the whole path from a page snapshot to 10,000 rows
// in the Btm list's model, the rows handed from the worker thread in batches through
// synchronised calls.
#include <benchmark/benchmark.h>

#include <condition_variable>
#include <deque>
#include <mutex>

#include "browser/harvest/link_getth.h"
#include "browser/harvest/link_harvest.h"
#include "browser/lists/list_model.h"
#include "browser/pages/document_source.h"
#include "platform/background_task.h"
#include "platform/ui_thread.h"

namespace {

// A page of `anchors` links, padded with text to `bytes` in all; relative and absolute links
// mixed, some with markup inside the anchor.
std::string GeneratedPage(std::size_t anchors, std::size_t bytes) {
  std::string page;
  page.reserve(bytes + 256);
  const std::size_t per_anchor = bytes / anchors;
  for (std::size_t i = 0; i < anchors; ++i) {
    const std::size_t start = page.size();
    const std::string n = std::to_string(i);
    if (i % 3 == 0) {
      page += "<a href=\"http://127.0.0.1/site/" + n + "/index.html\">Site " + n + "</a>";
    } else if (i % 3 == 1) {
      page += "<a class=\"x\" href=\"../rel/page" + n + ".html\"><b>Page " + n + "</b></a>";
    } else {
      page += "<a href='/img/p" + n + ".jpg' title=\"t\">Picture " + n + "</a> <img src=\"i.png\">";
    }
    page += "<p>";
    while (page.size() - start < per_anchor) page += "text and more text ";
    page += "</p>\n";
  }
  return page;
}

void ScanAndFilter(benchmark::State& state, std::size_t anchors, std::size_t bytes) {
  vorlane::HarvestJob job;
  job.page_url = "http://127.0.0.1/dir/page.html";
  job.source = GeneratedPage(anchors, bytes);
  std::size_t kept = 0;
  for (auto _ : state) {
    kept = 0;
    vorlane::RunHarvest(job, {},
                        [&](std::vector<vorlane::HarvestedLink> links) { kept += links.size(); });
    benchmark::DoNotOptimize(kept);
  }
  state.counters["links"] = static_cast<double>(kept);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * job.source.size()));
}

void BM_ScanAndFilter1MB(benchmark::State& state) { ScanAndFilter(state, 10000, 1000000); }
void BM_ScanAndFilter10MB(benchmark::State& state) { ScanAndFilter(state, 100000, 10000000); }

// The UI thread of the benchmark: a worker's Call waits until the benchmark thread has run it.
class HandOverUiThread : public platform::UiThread {
 public:
  bool Call(const std::function<void()>& fn) override {
    std::unique_lock lock(mutex_);
    bool done = false;
    queue_.push_back([&] {
      fn();
      done = true;
    });
    changed_.notify_all();
    changed_.wait(lock, [&] { return done; });
    return true;
  }
  void Post(std::function<void()> fn) override {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(fn));
    changed_.notify_all();
  }
  void ProcessEvents() override {}
  void Pause(int) override {}
  void BeginShutdown() override {}
  // Runs the calls the worker hands over until `finished` says so.
  void RunUntil(const std::function<bool()>& finished) {
    std::unique_lock lock(mutex_);
    while (!finished()) {
      changed_.wait(lock, [&] { return !queue_.empty() || finished(); });
      while (!queue_.empty()) {
        std::function<void()> fn = std::move(queue_.front());
        queue_.pop_front();
        fn();
      }
      changed_.notify_all();
    }
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::function<void()>> queue_;
};

void BM_SnapshotToBtmList10000Rows(benchmark::State& state) {
  platform::DocumentSnapshot page;
  page.has_document = page.has_body = true;
  page.body_html = GeneratedPage(10000, 1000000);
  vorlane::ListModel btm(vorlane::BtmListColumns());
  HandOverUiThread ui;
  platform::BackgroundTasks tasks;
  for (auto _ : state) {
    btm.Clear();
    vorlane::HarvestJob job;
    job.page_url = "http://127.0.0.1/dir/page.html";
    job.source = vorlane::GetDocumentSource(page);
    bool ended = false;  // written in a call the UI thread runs
    tasks.Start("LinkGetth", [&, job = std::move(job)](const platform::StopToken&) {
      vorlane::RunHarvest(job, {}, [&](std::vector<vorlane::HarvestedLink> links) {
        ui.Call([&] { vorlane::AppendBtmRows(btm, links); });
      });
      ui.Call([&] { ended = true; });
    });
    ui.RunUntil([&] { return ended; });
    tasks.StopAll(std::chrono::steady_clock::now() + std::chrono::seconds(5));
  }
  state.counters["rows"] = static_cast<double>(btm.RowCount());
}

}  // namespace

BENCHMARK(BM_ScanAndFilter1MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanAndFilter10MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SnapshotToBtmList10000Rows)->Unit(benchmark::kMillisecond);
