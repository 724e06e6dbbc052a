/*
 * Joins the platform services, the model and the main window's widgets, then runs the event loop
 * between the model's start-up and shut-down. The constructor builds the window from the model's
 * window state and hands each list and pane its part of the model. Run opens the browser hand-off,
 * shows the window and, once the loop ends, takes things down in a fixed order before returning
 * the loop's exit code.
 */
#include "crawler/app/window/window_program.h"

#include <QPlainTextEdit>
#include <utility>

#include "common/handoff_names.h"
#include "crawler/download/ui/report_list_view.h"
#include "crawler/download/ui/report_list_wiring.h"
#include "platform/background_task.h"
#include "platform/core/handoff_folder.h"
#include "platform/failure_log.h"
#include "platform/qt/logind_power_off.h"
#include "platform/qt/program_start.h"

namespace zarn {

// The model is handed members declared before it in the class, so they are constructed before it
// and destroyed after it; moving zarn_ up in the class would break that.
WindowProgram::WindowProgram(QApplication& app, const std::filesystem::path& home,
                             std::shared_ptr<platform::FailureLog> failure_log, std::string service)
    : app_(app),
      service_(std::move(service)),
      failure_log_(std::move(failure_log)),
      ui_(&app),
      system_(&platform::LogindPowerOff),
      zarn_({.home = home,
             .ui = ui_,
             .clock = clock_,
             .system = system_,
             .dialogs = dialogs_,
             .shell = shell_,
             .browser = browser_,
             .random = random_,
             .http = std::make_shared<platform::CurlHttpClientFactory>(),
             .ftp = ftp_clients_,
             .browser_proxy = &browser_proxy_,
             .slideshow_windows = &slideshow_windows_,
             .aria2 = Aria2Platform{rpc_clients_, processes_, clipboard_, loopback_ports_},
             .front_window = &front_window_,
             .failure_log = failure_log_}) {
  // findChild sees only widgets that already exist, so the window is built before the lookups
  // below.
  window_.Build(zarn_.window(), browser_.widget());
  story_view_ = std::make_unique<StoryPaneView>(window_.findChild<QPlainTextEdit*>("Memo1"));
  zarn_.AttachStoryPane(*story_view_);
  ShowKeywordMemo(window_.findChild<QPlainTextEdit*>("Memo4"), zarn_.keyword_memo());
  // The download list and the resume list, on the "ダウンリスト" and "再起" tabs.
  auto* download_view = window_.findChild<ReportListView*>("ListView1");
  auto* resume_view = window_.findChild<ReportListView*>("ListView3");
  ShowReportList(download_view, zarn_.downloads());
  ShowReportList(resume_view, zarn_.resumes());
  BindDownloadListView(download_view, zarn_.download_list_commands());
  BindResumeListView(resume_view, zarn_.resume_commands(), zarn_.download_list_commands());
  window_.EndEventLoopOnClose(app_);
  platform::CloseOnTerminationSignals(&window_);
}

int WindowProgram::Run() {
  zarn_.StartUp();
  // The browser's hand-off: served under this program's file name while the window is up.
  if (auto folder = platform::HandoffFolder()) {
    handoff_server_ = std::make_unique<platform::QtHandoffServer>(
        platform::QtHandoffServer::Options{.folder = *folder,
                                           .service = common::HandoffServiceName(service_),
                                           .topic = std::string(common::kHandoffTopic)},
        *zarn_.handoff_items());
    // A failed Listen is only logged: the window still opens and runs, without receiving
    // hand-offs.
    if (!handoff_server_->Listen()) {
      platform::WriteFailure(zarn_.window().failure_log(), "hand-off",
                             "ブラウザからの受け渡しは別の zarn が受けています");
    }
  } else {
    zarn_.handoff_items()->FolderRefused(platform::HandoffFolderLocation());
  }
  window_.ApplyGeometry();
  window_.show();
  const int code = app_.exec();
  handoff_server_.reset();  // no hand-off reaches a window that is shutting down
  zarn_.ShutDown();
  // story_view_ is declared after zarn_ and so destroyed first; detaching here keeps the model
  // from holding a dead view.
  zarn_.DetachStoryPane();
  platform::FailureLogStream shutdown_lines(failure_log_.get(), "zarn");
  // Asked after ShutDown, so it counts workers that outlasted it; the return below is for a run
  // that left none.
  platform::EndAtOnceIfWorkersLeft("zarn", zarn_.WorkersLeftRunning(), code, shutdown_lines);
  return code;
}

}  // namespace zarn
