#pragma once

#include <QApplication>
#include <filesystem>
#include <memory>
#include <string>

#include "crawler/companion/ui/widget_front_window.h"
#include "crawler/crawl/random_source.h"
#include "crawler/program/zarn_model.h"
#include "crawler/shell/ui/main_window.h"
#include "crawler/slideshow/ui/slideshow_form.h"
#include "crawler/story/ui/story_pane_view.h"
#include "platform/core/curl_ftp_client.h"
#include "platform/core/curl_http_client.h"
#include "platform/core/linux_system.h"
#include "platform/core/posix_process.h"
#include "platform/core/proc_loopback_ports.h"
#include "platform/failure_log.h"
#include "platform/qt/qt_clipboard.h"
#include "platform/qt/qt_clock.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_handoff_server.h"
#include "platform/qt/qt_shell.h"
#include "platform/qt/qt_ui_thread.h"
#include "platform/webengine/engine_proxy.h"
#include "platform/webengine/web_engine_view.h"

namespace zarn {

// zarn's window program: the Linux and Qt services, the main window with its embedded
// browser, and zarn's model built on them, shown in the window. UI thread only; one per
// process.
class WindowProgram {
 public:
  // `service`: the name the browser's hand-off addresses (the name the program was started by).
  WindowProgram(QApplication& app, const std::filesystem::path& home,
                std::shared_ptr<platform::FailureLog> failure_log, std::string service);

  // Starts up, serves the hand-off, shows the window and runs until it is closed, then shuts
  // down; the exit code. A shutdown that had to let workers go ends the process at once.
  int Run();

 private:
  QApplication& app_;
  std::string service_;
  // Where what nobody is shown goes: the model, the page views and the shutdown write there.
  std::shared_ptr<platform::FailureLog> failure_log_;
  platform::QtUiThread ui_;
  platform::QtClock clock_;
  platform::LinuxSystem system_;
  platform::QtShell shell_;
  // The window outlives the model: it is made first and only built once the model exists.
  MainWindow window_;
  platform::WebEngineView browser_{&window_, nullptr, failure_log_.get()};
  platform::QtDialogs dialogs_{&window_};
  // The embedded browser goes through the proxy the workers use.
  platform::WebEngineProxy browser_proxy_;
  StdRandomSource random_;
  platform::CurlFtpClientFactory ftp_clients_;
  // aria2's JSON-RPC calls (CheckBox23).
  platform::CurlHttpClientFactory rpc_clients_;
  platform::PosixProcessLauncher processes_;
  platform::QtClipboard clipboard_;
  platform::ProcLoopbackPorts loopback_ports_;
  // The slideshow window 閃光ブラウザ, opened by "閃光B".
  SlideshowFormFactory slideshow_windows_{&window_, failure_log_.get()};
  WidgetFrontWindow front_window_{window_};
  ZarnModel zarn_;
  // The story's pane Memo1, once the window is built.
  std::unique_ptr<StoryPaneView> story_view_;
  std::unique_ptr<platform::QtHandoffServer> handoff_server_;
};

}  // namespace zarn
