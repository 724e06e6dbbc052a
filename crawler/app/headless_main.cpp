#include "crawler/app/headless_main.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>

#include "crawler/app/headless_run.h"
#include "crawler/app/headless_services.h"
#include "crawler/crawl/random_source.h"
#include "crawler/crawl/worker_settings.h"
#include "crawler/program/unwatched_row_limit.h"
#include "crawler/program/zarn_model.h"
#include "crawler/shell/program_folders.h"
#include "crawler/shell/replayed_page.h"
#include "crawler/shell/transfer_tally.h"
#include "crawler/story/stream_story_pane.h"
#include "platform/core/curl_ftp_client.h"
#include "platform/core/curl_http_client.h"
#include "platform/core/fetched_page_view.h"
#include "platform/core/linux_system.h"
#include "platform/failure_log.h"
#include "platform/qt/discarding_application.h"
#include "platform/qt/program_setup.h"
#include "platform/qt/qt_clock.h"
#include "platform/qt/qt_ui_thread.h"
#include "platform/qt/termination_signals.h"

namespace zarn {
namespace {

// Pages larger than this are not read: a results page is far smaller.
constexpr std::size_t kMaxResultsPageBytes = 8 * 1024 * 1024;

// The request for a results or collect page, made as a page worker makes its requests: the
// page time-out, the user agent and, with "プロクシを使う", a proxy of the list.
platform::HttpRequest ResultsPageRequest(const std::string& url, const ZarnSettings& settings,
                                         RandomSource& random) {
  platform::HttpRequest request;
  request.url = url;
  request.follow_redirects = true;
  request.read_timeout = std::chrono::milliseconds(settings.page_timeout);
  request.connect_timeout = request.read_timeout;
  request.user_agent = settings.agent;
  request.max_memory_body = kMaxResultsPageBytes;
  const WorkerProxy proxy = PickProxy(settings, random);
  int port = 0;
  const auto [end, error] =
      std::from_chars(proxy.port.data(), proxy.port.data() + proxy.port.size(), port);
  if (!proxy.host.empty() && error == std::errc() && end == proxy.port.data() + proxy.port.size()) {
    request.proxy_host = proxy.host;
    request.proxy_port = port;
  }
  return request;
}

// The QCoreApplication made next gets Qt's own event dispatcher, not glib's: a run without
// windows has no glib sources to serve, and the glib loop costs memory and time for every
// event. The choice is the program's, not the environment's: the caller removes the variable
// again once the application exists (true: it was set here), so that nothing started later
// inherits it; a variable the user set stays.
constexpr const char* kNoGlib = "QT_NO_GLIB";
bool ChooseQtOwnEventDispatcher() {
  if (!qEnvironmentVariableIsEmpty(kNoGlib)) return false;
  qputenv(kNoGlib, "1");
  return true;
}

}  // namespace

int RunHeadless(int argc, char** argv, HeadlessOptions options) {
  // Paths given are taken from the working directory before the home becomes it.
  if (!options.down.empty()) options.down = std::filesystem::absolute(options.down).string();
  if (!options.list_file.empty() && options.list_file != "-") {
    options.list_file = std::filesystem::absolute(options.list_file).string();
  }
  // Failures nobody is shown go to standard error, and to the home's log once it is known.
  const auto failure_log = std::make_shared<platform::FailureLog>();
  const bool no_glib_set = ChooseQtOwnEventDispatcher();
  // An error raised by an event handler is logged and the event loop goes on, as in the window.
  platform::DiscardingApplication<QCoreApplication> app(argc, argv, failure_log);
  if (no_glib_set) qunsetenv(kNoGlib);
  app.setApplicationName("zarn");
  const common::HomeRules rules{"zarn", "ZARN_HOME", "zarn.ini"};
  platform::ProgramStart start = platform::PrepareProgramHome(
      rules, "ZARN Tidecrest", ":/home/zarn", platform::TellOnStandardError);
  if (start.exit_code) return *start.exit_code;
  failure_log->OpenFile(start.home / "zarn.log");
  PrepareFreshHome(start.home);  // a fresh install ships an empty download folder

  platform::QtUiThread ui(&app);
  platform::QtClock clock;
  // A headless run never switches the computer off.
  platform::LinuxSystem system([] { return false; });
  StandardErrorDialogs dialogs;
  NoDesktopShell shell;
  StdRandomSource random;
  // Every request of the run goes through the tally, which tells the run what became of it.
  auto tally = std::make_shared<TransferTally>(std::make_shared<platform::CurlHttpClientFactory>());
  auto replay = std::make_shared<ReplayedPage>(tally);
  ZarnModel* settings_owner = nullptr;
  // The results and collect pages are fetched and read, not shown.
  platform::FetchedPageView pages(ui, *replay, [&](const std::string& url) {
    return ResultsPageRequest(url, settings_owner->window().settings(), random);
  });
  platform::CurlFtpClientFactory ftp_clients;
  // The story on standard output, unless --quiet or --json keeps it off.
  StreamStoryPane story_out(std::cout);
  DiscardingStoryPane story_quiet;
  StoryPane& story_pane = options.quiet || options.json ? static_cast<StoryPane&>(story_quiet)
                                                        : static_cast<StoryPane&>(story_out);
  // No slideshow, no aria2 and no hand-off: the window's commands for them stay disabled.
  // The crawl's own requests (not the pages the user named) follow the run's politeness.
  ZarnModel zarn({.home = start.home,
                  .ui = ui,
                  .clock = clock,
                  .system = system,
                  .dialogs = dialogs,
                  .shell = shell,
                  .browser = pages,
                  .random = random,
                  .http = replay,
                  .ftp = ftp_clients,
                  .story_pane = &story_pane,
                  .robots = options.robots,
                  .failure_log = failure_log,
                  .run_end_pause_ms = 0});
  settings_owner = &zarn;
  // Nobody sees the download list: it holds few rows besides the running ones.
  UnwatchedRowLimit row_limit(zarn.downloads(), ui);

  zarn.StartUp();
  HeadlessRun run({.model = zarn.window(),
                   .crawl = zarn.crawl(),
                   .resume = zarn.resumes(),
                   .resume_commands = zarn.resume_commands(),
                   .pages = pages,
                   .tally = *tally,
                   .replay = *replay,
                   .story_end =
                       [&zarn, &story_out] {
                         zarn.story().FinishCredits();
                         story_out.EndLine();
                       }},
                  options);
  // SIGINT, SIGTERM and SIGHUP stop the run; it ends once its workers have (bounded).
  platform::OnTerminationSignals(&app, [&run](int signal) { run.Stop(signal); });
  const int code = run.Start() ? (app.exec(), run.exit_code()) : run.exit_code();
  run.KeepOnlyResults();
  zarn.ShutDown();
  platform::EndAtOnceIfWorkersLeft("zarn", zarn.WorkersLeftRunning(), code, std::cerr);
  return code;
}

}  // namespace zarn
