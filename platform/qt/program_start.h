#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string_view>

#include "common/program_home.h"

namespace platform {

// The result of preparing a program before its windows exist.
struct ProgramStart {
  std::filesystem::path home;  // absolute; the working directory from now on
  // Arguments left after the program's own options, made absolute when they name existing
  // files (they are resolved before the working directory changes).
  QStringList arguments;
  std::optional<int> exit_code;  // set when the program must exit at once (--version, errors)
};

// Answers --version on standard output before any window system is needed; the exit code
// when it did.
std::optional<int> AnswerVersion(int argc, char** argv, const char* display_name);

// Adds each of `flags` that is not there yet to the web engine's switches
// (QTWEBENGINE_CHROMIUM_FLAGS), keeping what the user set. Call before the QApplication is
// made.
void AddWebEngineFlags(std::initializer_list<std::string_view> flags);

// Adds the web engine switches that keep it from contacting hosts on its own (background
// networking, component updates). Call before the QApplication is made.
void KeepWebEngineQuiet();

// Reads --home, resolves and creates the home (copying what a fresh install
// ships from the resources under `shipped_prefix`, e.g. ":/home/vorlane"), and makes it the
// working directory. Call on the UI thread after QApplication exists.
ProgramStart PrepareProgram(const common::HomeRules& rules, const QString& display_name,
                            const QString& shipped_prefix);

// SIGTERM, SIGINT and SIGHUP close `window` as its close box does (through a self-pipe and a
// QSocketNotifier; nothing Qt is called from the signal handler). Call once, on the UI thread.
void CloseOnTerminationSignals(QWidget* window);

}  // namespace platform
