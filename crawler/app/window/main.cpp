// zarn-window: builds the crawler's object graph and runs the window until it closes. zarn
// starts it (keeping its own name as argv[0]) for every start that is not headless.
#include <QApplication>
#include <QFont>
#include <QPlainTextEdit>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "common/handoff_names.h"
#include "crawler/companion/aria2_manager.h"
#include "crawler/companion/handoff_items.h"
#include "crawler/companion/ui/widget_front_window.h"
#include "crawler/crawl/chain_workers.h"
#include "crawler/crawl/crawl_driver.h"
#include "crawler/crawl/narration.h"
#include "crawler/crawl/page_worker.h"
#include "crawler/crawl/random_source.h"
#include "crawler/download/download_list_commands.h"
#include "crawler/download/download_neighbours.h"
#include "crawler/download/download_steps.h"
#include "crawler/download/download_worker.h"
#include "crawler/download/polite_clients.h"
#include "crawler/download/report_list.h"
#include "crawler/download/resume_commands.h"
#include "crawler/download/resume_steps.h"
#include "crawler/download/resume_worker.h"
#include "crawler/download/ui/report_list_view.h"
#include "crawler/download/ui/report_list_wiring.h"
#include "crawler/shell/main_window_model.h"
#include "crawler/shell/program_folders.h"
#include "crawler/shell/ui/main_window.h"
#include "crawler/slideshow/slideshow.h"
#include "crawler/slideshow/ui/slideshow_form.h"
#include "crawler/story/keyword_memo.h"
#include "crawler/story/story_teller.h"
#include "crawler/story/ui/story_pane_view.h"
#include "platform/background_task.h"
#include "platform/core/curl_ftp_client.h"
#include "platform/core/curl_http_client.h"
#include "platform/core/handoff_folder.h"
#include "platform/core/linux_system.h"
#include "platform/core/posix_process.h"
#include "platform/core/proc_loopback_ports.h"
#include "platform/failure_log.h"
#include "platform/qt/discarding_application.h"
#include "platform/qt/japanese_locale.h"
#include "platform/qt/logind_power_off.h"
#include "platform/qt/program_start.h"
#include "platform/qt/qt_clipboard.h"
#include "platform/qt/qt_clock.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_handoff_server.h"
#include "platform/qt/qt_shell.h"
#include "platform/qt/qt_ui_thread.h"
#include "platform/webengine/engine_proxy.h"
#include "platform/webengine/web_engine_view.h"

int main(int argc, char** argv) {
  if (auto code = platform::AnswerVersion(argc, argv, "ZARN Tidecrest")) return *code;
  platform::KeepWebEngineQuiet();
  platform::UseJapaneseLocale();
  // Failures nobody is shown go to standard error, and to the home's log once it is known.
  const auto failure_log = std::make_shared<platform::FailureLog>();
  platform::DiscardingApplication<QApplication> app(argc, argv, failure_log);
  platform::InstallJapaneseTranslations(app);
  app.setApplicationName("zarn");
  QFont font;
  font.setFamilies({"IPAPGothic", "IPAGothic"});
  font.setPointSize(9);
  app.setFont(font);
  // The main window's close ends the program, whatever other windows are open.
  app.setQuitOnLastWindowClosed(false);
  const common::HomeRules rules{"zarn", "ZARN_HOME", "zarn.ini"};
  platform::ProgramStart start = platform::PrepareProgram(rules, "ZARN Tidecrest", ":/home/zarn");
  if (start.exit_code) return *start.exit_code;
  failure_log->OpenFile(start.home / "zarn.log");
  zarn::PrepareFreshHome(start.home);  // a fresh install ships an empty download folder

  platform::QtUiThread ui(&app);
  platform::QtClock clock;
  platform::LinuxSystem system(&platform::LogindPowerOff);
  platform::QtShell shell;
  // The window outlives the model: it is declared first and only built once the model exists.
  zarn::MainWindow window;
  platform::WebEngineView browser(&window);
  platform::QtDialogs dialogs(&window);
  // The embedded browser goes through the proxy the workers use.
  platform::WebEngineProxy browser_proxy;
  zarn::MainWindowModel model(
      start.home, {ui, clock, system, dialogs, shell, browser, &browser_proxy, failure_log});
  // The crawl: its driver is the window's crawl seam (検索, 収集, 停止 and the harvest of the
  // embedded browser); its chains run on the window's worker registry.
  zarn::StdRandomSource random;
  // The story is told once the window holding its pane exists.
  zarn::NarrationRelay narration;
  // The download list and the resume list, shown on the "ダウンリスト" and "再起" tabs.
  zarn::DownloadList download_list;
  zarn::ResumeList resume_list;
  // The external download manager aria2, reached over its JSON-RPC interface (CheckBox23).
  platform::CurlHttpClientFactory rpc_clients;
  platform::PosixProcessLauncher processes;
  platform::QtClipboard clipboard;
  platform::ProcLoopbackPorts loopback_ports;
  zarn::Aria2Manager aria2({model, rpc_clients, processes, clipboard, ui, loopback_ports});
  zarn::DownloadNeighbours download_neighbours(download_list, nullptr, &aria2);
  zarn::CrawlDriver crawl({model, ui, dialogs, narration, random}, &download_neighbours);
  // The slideshow window 閃光ブラウザ, opened by "閃光B" and fed by the window's timer.
  zarn::SlideshowFormFactory slideshow_windows(&window);
  zarn::Slideshow slideshow(model, crawl.state(), slideshow_windows);
  // The resume list's commands and workers, and the download list's row limit and sorting.
  zarn::ResumeCommands resume_commands(
      {crawl, model, resume_list, download_list, narration, random, dialogs, shell, ui, clock});
  download_neighbours.SetResume(&resume_commands);
  zarn::DownloadListCommands download_list_commands(download_list, resume_list, model, shell,
                                                    dialogs);
  model.SetSeams({.crawl = &crawl,
                  .resume = &resume_commands,
                  .slideshow = &slideshow,
                  .download_manager = &aria2,
                  .download_list = &download_list_commands});
  window.Build(model, browser.widget());
  // The story, in the pane Memo1.
  zarn::StoryPaneView story_memo(window.findChild<QPlainTextEdit*>("Memo1"));
  zarn::StoryTeller story({story_memo, model, crawl.state(), random, clock});
  narration.Attach(&story);
  zarn::KeywordMemo keyword_memo(clock, model, crawl.state());
  zarn::ShowKeywordMemo(window.findChild<QPlainTextEdit*>("Memo4"), keyword_memo);
  const zarn::CrawlWorkerContext crawl_context{ui, crawl.state(), model, random};
  zarn::DownloadSteps download_steps(
      {crawl.state(), model, download_list, resume_list, &story, &aria2});
  // The crawl's requests follow the politeness of zarn.ini as it stood at the start.
  auto http_clients = std::make_shared<zarn::PoliteClients>(
      std::make_shared<platform::CurlHttpClientFactory>(),
      zarn::PoliteRules{.robots = model.settings().robots,
                        .per_host = model.settings().host_limit});
  platform::CurlFtpClientFactory ftp_clients;
  zarn::ThreadedChainWorkers chain_workers(
      model.workers(), ui, std::make_shared<zarn::PageWorker>(crawl_context, http_clients),
      std::make_shared<zarn::DownloadWorker>(ui, download_steps, crawl.state(), *http_clients,
                                             ftp_clients));
  crawl.SetWorkers(&chain_workers);
  zarn::ResumeSteps resume_steps(resume_list, model, download_steps);
  zarn::ThreadedResumeWorkers resume_workers(
      model.workers(), ui,
      std::make_shared<zarn::ResumeWorker>(ui, resume_steps, crawl.state().StopFlag, *http_clients,
                                           ftp_clients));
  resume_commands.SetWorkers(&resume_workers);
  auto* download_view = window.findChild<zarn::ReportListView*>("ListView1");
  auto* resume_view = window.findChild<zarn::ReportListView*>("ListView3");
  zarn::ShowReportList(download_view, download_list);
  zarn::ShowReportList(resume_view, resume_list);
  zarn::BindDownloadListView(download_view, download_list_commands);
  zarn::BindResumeListView(resume_view, resume_commands, download_list_commands);
  QObject::connect(&window, &zarn::MainWindow::closed, &app, &QApplication::quit);
  platform::CloseOnTerminationSignals(&window);

  model.StartUp();
  // The browser's hand-off: served under this program's file name while the window is up.
  zarn::WidgetFrontWindow front_window(window);
  zarn::HandoffItems handoff_items({model, crawl, front_window});
  std::unique_ptr<platform::QtHandoffServer> handoff_server;
  if (auto folder = platform::HandoffFolder()) {
    handoff_server = std::make_unique<platform::QtHandoffServer>(
        platform::QtHandoffServer::Options{
            .folder = *folder,
            // The name it was started by: zarn's, which the browser addresses.
            .service = common::HandoffServiceName(argc > 0 ? argv[0] : "zarn"),
            .topic = std::string(common::kHandoffTopic)},
        handoff_items);
    if (!handoff_server->Listen()) {
      std::cerr << "zarn: ブラウザからの受け渡しは別の zarn が受けています\n";
    }
  } else {
    handoff_items.FolderRefused(platform::HandoffFolderLocation());
  }
  window.ApplyGeometry();
  window.show();
  const int code = app.exec();
  handoff_server.reset();  // no hand-off reaches a window that is shutting down
  model.ShutDown();
  aria2.ShutDown();
  platform::EndAtOnceIfWorkersLeft("zarn", model.WorkersLeftRunning(), code, std::cerr);
  return code;
}
