/*
 * Sets the web engine's switches, prepares the program's home and ties termination signals to a
 * window. The switches travel in an environment variable, while the home is prepared by
 * PrepareProgramHome, which gets ShowOrPrint as its way to report.
 */
#include "platform/qt/program_start.h"

#include <QMessageBox>
#include <cstdio>
#include <string>

#include "platform/qt/dialog_owner.h"
#include "platform/qt/termination_signals.h"

namespace platform {
namespace {

// A message box when there is a display to show it on, standard error otherwise.
void ShowOrPrint(const QString& title, const QString& text) {
  if (HasDisplay()) {
    // The box starts without text, so that the format is already plain when the text is set.
    QMessageBox box(QMessageBox::Warning, title, QString(), QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);  // the text names paths, never read as markup
    box.setText(text);
    box.exec();
  } else {
    TellOnStandardError(title, text);
  }
}

}  // namespace

void AddWebEngineFlags(std::initializer_list<std::string_view> wanted) {
  const char* current = getenv("QTWEBENGINE_CHROMIUM_FLAGS");
  std::string flags = current ? current : "";
  for (std::string_view flag : wanted) {
    if (flags.find(flag) != std::string::npos) continue;
    // The space only separates: starting from an unset variable, the two switches of
    // KeepWebEngineQuiet are joined by one space.
    if (!flags.empty()) flags += ' ';
    flags += flag;
  }
  setenv("QTWEBENGINE_CHROMIUM_FLAGS", flags.c_str(), 1);
}

void KeepWebEngineQuiet() {
  AddWebEngineFlags({"--disable-background-networking", "--disable-component-update"});
}

ProgramStart PrepareProgram(const common::HomeRules& rules, const QString& display_name,
                            const QString& shipped_prefix, const QStringList& args) {
  return PrepareProgramHome(rules, display_name, shipped_prefix, ShowOrPrint, args);
}

void CloseOnTerminationSignals(QWidget* window) {
  // The window is also the notifier's context, so the captured pointer is not used after the
  // window is gone.
  OnTerminationSignals(window, [window](int) { window->close(); });
}

}  // namespace platform
