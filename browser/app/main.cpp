#include <QApplication>
#include <QMainWindow>

#include "platform/qt/program_start.h"

int main(int argc, char** argv) {
  if (auto code = platform::AnswerVersion(argc, argv, "Vorlane")) return *code;
  QApplication app(argc, argv);
  app.setApplicationName("vorlane");
  app.setApplicationDisplayName("Vorlane");
  const common::HomeRules rules{"vorlane", "VORLANE_HOME", "Vn_set1.ini"};
  platform::ProgramStart start = platform::PrepareProgram(rules, "Vorlane", ":/home/vorlane");
  if (start.exit_code) return *start.exit_code;

  QMainWindow window;
  window.setWindowTitle("Vorlane");
  window.resize(780, 600);
  platform::CloseOnTerminationSignals(&window);
  window.show();
  return app.exec();
}
