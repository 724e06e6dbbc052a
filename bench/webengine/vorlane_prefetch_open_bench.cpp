// Opening a page the prefetch threads kept against opening it from a loopback server that
// answers every request after 200 ms: the time from the page view's Navigate (what a list step,
// Ctrl+E, ends in) to the page's load-finished, for a page with one image. Run offscreen:
//   QT_QPA_PLATFORM=offscreen build-test/bench/bench_vorlane_prefetch_open_bench
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <unistd.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QWebEngineProfile>
#include <QWidget>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "browser/prefetch/page_store.h"
#include "browser/prefetch/store_served_content.h"
#include "common/file_io.h"
#include "platform/webengine/stored_content_scheme.h"
#include "platform/webengine/web_engine_view.h"

namespace {

// The server sleeps this long for each request. The image is asked for only after the markup
// naming it has arrived, so a page and its image cost two waits in a row, about 400 ms.
constexpr std::chrono::milliseconds kLatency{200};

// The image address is relative: page "a", opened as /a.html, asks for /a.gif, which is the path
// the Bench constructor registers for it.
std::string PageMarkup(const std::string& name) {
  std::string text;
  for (int i = 0; i < 200; ++i)
    text += "<p>paragraph " + std::to_string(i) + " of " + name + "</p>";
  return "<html><head><title>" + name + "</title></head><body><img src=\"" + name + ".gif\">" +
         text + "</body></html>";
}

// The length is passed explicitly because the data holds zero bytes; a string built from the
// pointer alone would end at the first of them.
std::string TinyGif() {
  static const unsigned char kGif[] = {
      0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x80, 0x00, 0x00, 0xff, 0xff,
      0xff, 0x00, 0x00, 0x00, 0x21, 0xf9, 0x04, 0x01, 0x00, 0x00, 0x00, 0x00, 0x2c, 0x00, 0x00,
      0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3b};
  return std::string(reinterpret_cast<const char*>(kGif), sizeof(kGif));
}

// Counts only completions of the top document, so one reported for a frame inside it does not end
// a timing. Run compares the count with its value before the navigation, so the counter never
// needs resetting.
class DoneCounter : public platform::WebViewObserver {
 public:
  void OnDocumentComplete(const std::string&, bool top) override { completed += top ? 1 : 0; }
  int completed = 0;
};

// A slow loopback site, a page store holding its pages, and a page view on a profile that is
// served from the store or not.
class Bench {
 public:
  // The order of the steps matters. The page table is complete before the server thread can read
  // it, and the port is known before Url builds the addresses under which the pages are stored.
  // The constructor returns only when the server is running, so the first navigation cannot arrive
  // too early.
  Bench() {
    for (const std::string name : {"a", "b"}) {
      pages_["/" + name + ".html"] = {PageMarkup(name), "text/html"};
      pages_["/" + name + ".gif"] = {TinyGif(), "image/gif"};
    }
    // Runs on the server's threads. It reads pages_ without a lock, which works because the table
    // no longer changes once the server listens.
    server_.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
      std::this_thread::sleep_for(kLatency);
      const auto it = pages_.find(req.path);
      if (it == pages_.end()) {
        res.status = 404;
        return;
      }
      // Keeps the engine from answering a later open of the same page out of its own cache, which
      // would hide the latency from the second visit on.
      res.set_header("Cache-Control", "no-store");
      res.set_content(it->second.first, it->second.second.c_str());
    });
    // Binding is separate from listening so that the chosen free port is known here, before the
    // thread starts.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::yield();

    folder_ = std::filesystem::temp_directory_path() /
              ("vorlane-prefetch-bench-" + std::to_string(::getpid()));
    store_ = std::make_shared<vorlane::PageStore>(folder_, clock_);
    for (const auto& [path, content] : pages_) Keep(Url(path), content.first, content.second);
    served_ = std::make_unique<vorlane::StoreServedContent>(store_);
  }
  // Stopping the server makes listen_after_bind return, so the join can finish; destroying a
  // thread that is still joinable would terminate the program. The error code keeps a failed
  // folder removal from throwing out of the destructor.
  ~Bench() {
    server_.stop();
    thread_.join();
    std::error_code error;
    std::filesystem::remove_all(folder_, error);
  }

  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

  // Opens the two pages by turns and times each open.
  void Run(benchmark::State& state, bool from_store) {
    // A profile made this way keeps nothing on disk, and each run has its own, so stored content
    // installed for one benchmark does not reach the other. It is declared before the view and so
    // outlives it.
    QWebEngineProfile profile;
    if (from_store) platform::InstallStoredContent(&profile, *served_);
    QWidget host;
    host.resize(800, 600);
    auto view = std::make_unique<platform::WebEngineView>(&host, &profile);
    view->widget()->resize(800, 600);
    view->SetDownloadControlFlags(platform::kDlctlDlImages);
    DoneCounter done;
    view->SetObserver(&done);
    host.show();
    bool first = true;
    for (auto _ : state) {
      // Taken before Navigate, so a completion that comes quickly still counts as a change.
      const int before = done.completed;
      const auto start = std::chrono::steady_clock::now();
      view->Navigate(Url(first ? "/a.html" : "/b.html"));
      // Alternating a and b makes each step open a different page instead of loading the current
      // one again.
      first = !first;
      // An open that never completes stops waiting after 30 seconds, and that wait is recorded as
      // its time.
      QDeadlineTimer deadline(30000);
      while (done.completed == before && !deadline.hasExpired()) {
        // The view reports completion through events on this thread, so the loop has to process
        // them or the count would never change.
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
      }
      const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
      state.SetIterationTime(took.count());
    }
    // The view is ended here because the observer was declared after it and would otherwise be
    // destroyed first, leaving the view with a dangling pointer.
    view.reset();
  }

 private:
  // Stores one page in three steps: create the entry's file, write the content, then commit the
  // entry describing it. A failure aborts the program, since a missing page would make the
  // prefetched case measure something else. Only markup gets a charset; an image gets an empty
  // one.
  void Keep(const std::string& url, const std::string& content, const std::string& type) {
    const auto file = store_->CreateEntry(url, "x");
    if (!file || !common::WriteFileAtomic(*file, content)) std::abort();
    vorlane::StoreEntry entry;
    entry.url = url;
    entry.final_url = url;
    entry.content_type = type;
    entry.charset = type == "text/html" ? "Shift_JIS" : "";
    entry.written_ms = clock_.NowUnixMs();
    if (!store_->CommitEntry(*file, entry)) std::abort();
  }

  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::map<std::string, std::pair<std::string, std::string>> pages_;
  std::filesystem::path folder_;
  vorlane::SystemWallClock clock_;
  std::shared_ptr<vorlane::PageStore> store_;
  std::unique_ptr<vorlane::StoreServedContent> served_;
};

// Benchmark functions receive only their state, so they reach the shared site and store through
// this pointer. It must be set before the benchmarks are run.
Bench* bench = nullptr;

void BM_OpenPrefetchedPage(benchmark::State& state) { bench->Run(state, true); }
void BM_OpenPageFromServerWith200msLatency(benchmark::State& state) { bench->Run(state, false); }

// Manual time makes the library use the value given to SetIterationTime, which leaves out the
// setup of profile, window and view. Twenty iterations open each of the two pages ten times.
BENCHMARK(BM_OpenPrefetchedPage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_OpenPageFromServerWith200msLatency)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

}  // namespace

// The environment is set before the application exists, because Qt and its web engine read it when
// they start. The first two settings give way to values the caller has already set.
int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("QTWEBENGINE_CHROMIUM_FLAGS",
         "--disable-gpu --disable-background-networking --disable-component-update", 0);
  // Chromium refuses to start its sandbox as root, so for that user this replaces even a value
  // already set.
  if (::geteuid() == 0) setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 1);
  // Qt WebEngine accepts custom schemes only before the application object is created.
  platform::RegisterStoredContentScheme();
  QApplication app(argc, argv);
  Bench the_bench;
  bench = &the_bench;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
