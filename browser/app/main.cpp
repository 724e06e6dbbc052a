#include <QStringList>

#include "browser/lists/navigation/ui/list_wheel_router.h"
#include "browser/pages/ui/attach_page_windows.h"
#include "browser/shell/ui/list_navigation_wiring.h"
#include "browser/shell/ui/main_page_host.h"
#include "browser/shell/ui/profile_engine_controls.h"
#include "browser/shell/ui/tform1.h"
#include "browser/shell/ui/vorlane_application.h"
#include "platform/core/linux_system.h"
#include "platform/qt/program_start.h"
#include "platform/qt/qt_clock.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/qt_ui_thread.h"

int main(int argc, char** argv) {
  if (auto code = platform::AnswerVersion(argc, argv, "Vorlane")) return *code;
  platform::KeepWebEngineQuiet();
  vorlane::VorlaneApplication app(argc, argv);
  app.setApplicationName("vorlane");
  app.setApplicationDisplayName("Vorlane");
  const common::HomeRules rules{"vorlane", "VORLANE_HOME", "Vn_set1.ini"};
  platform::ProgramStart start = platform::PrepareProgram(rules, "Vorlane", ":/home/vorlane");
  if (start.exit_code) return *start.exit_code;

  std::vector<std::string> arguments;
  for (const QString& argument : start.arguments) {
    arguments.push_back(platform::Cp932FromQString(argument));
  }
  platform::QtUiThread ui(&app);
  platform::QtClock clock;
  platform::LinuxSystem system;
  platform::QtDialogs dialogs(nullptr);
  vorlane::ProfileEngineControls engine;

  vorlane::TForm1 window({.home = start.home,
                          .working_dir = std::filesystem::current_path(),
                          .system = system,
                          .dialogs = dialogs,
                          .ui = ui,
                          .engine = engine,
                          .install_error_handler = [&app] { app.DiscardEscapedErrors(); },
                          .arguments = arguments});

  // The page windows live in the window's multiple-document area.
  vorlane::MainPageHost page_host(window);
  const std::unique_ptr<vorlane::PageWindowsUi> pages =
      vorlane::AttachPageWindows(window, page_host, nullptr, clock, ui, dialogs);
  // Walking the lists.
  vorlane::ListNavigationWiring lists(window, clock, ui);
  vorlane::ListWheelRouter wheel(window.Lists1(), lists.Navigation());

  window.FormCreate();
  platform::CloseOnTerminationSignals(&window);
  window.show();
  const int code = app.exec();
  window.FormDestroy();  // while the page windows still exist
  return code;
}
