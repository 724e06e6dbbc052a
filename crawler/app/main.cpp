#include <QApplication>
#include <QDir>
#include <QMainWindow>

#include "platform/qt/program_start.h"

int main(int argc, char** argv) {
  if (auto code = platform::AnswerVersion(argc, argv, "ZARN Tidecrest")) return *code;
  QApplication app(argc, argv);
  app.setApplicationName("zarn");
  const QString caption = QString::fromUtf8("ZARN\u3000Tidecrest");
  app.setApplicationDisplayName(caption);
  const common::HomeRules rules{"zarn", "ZARN_HOME", "zarn.ini"};
  platform::ProgramStart start = platform::PrepareProgram(rules, "ZARN Tidecrest", ":/home/zarn");
  if (start.exit_code) return *start.exit_code;
  QDir().mkpath("Down");  // a fresh install ships an empty download folder

  QMainWindow window;
  window.setWindowTitle(caption);
  window.resize(640, 480);
  platform::CloseOnTerminationSignals(&window);
  window.show();
  return app.exec();
}
