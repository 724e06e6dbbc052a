#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "platform/qt/program_setup.h"

namespace platform {

// Adds each of `flags` that is not there yet to the web engine's switches
// (QTWEBENGINE_CHROMIUM_FLAGS), keeping what the user set. Call before the QApplication is
// made.
void AddWebEngineFlags(std::initializer_list<std::string_view> flags);

// Adds the web engine switches that keep it from contacting hosts on its own (background
// networking, component updates). Call before the QApplication is made.
void KeepWebEngineQuiet();

// Reads --home, resolves and creates the home, locks it against a second instance (when it
// is in use already: says so, as a message box when there is a display and on standard error
// otherwise, and sets exit code 3), copies what a fresh install ships from the resources
// under `shipped_prefix` (e.g. ":/home/vorlane") and makes the home the working directory.
// `args` are the program's arguments, its name first. Call on the UI thread after
// QApplication exists.
ProgramStart PrepareProgram(const common::HomeRules& rules, const QString& display_name,
                            const QString& shipped_prefix,
                            const QStringList& args = QCoreApplication::arguments());

// SIGTERM, SIGINT and SIGHUP close `window` as its close box does (through a self-pipe and a
// QSocketNotifier; nothing Qt is called from the signal handler). Call once, on the UI thread.
void CloseOnTerminationSignals(QWidget* window);

}  // namespace platform
