// zarn-window: zarn's window, run until it closes. zarn starts it (keeping its own name as
// argv[0]) for every start that is not headless.
#include <QApplication>
#include <QFont>
#include <memory>

#include "crawler/app/window/window_program.h"
#include "crawler/shell/program_folders.h"
#include "platform/failure_log.h"
#include "platform/qt/discarding_application.h"
#include "platform/qt/japanese_locale.h"
#include "platform/qt/program_start.h"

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

  // The name it was started by: zarn's, which the browser's hand-off addresses.
  zarn::WindowProgram program(app, start.home, failure_log, argc > 0 ? argv[0] : "zarn");
  return program.Run();
}
