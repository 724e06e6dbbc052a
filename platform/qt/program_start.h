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

#include "common/program_home.h"

namespace platform {

// The lock that keeps a second instance of a program off its home: an advisory lock
// (flock) on a file in the home, held while this object lives. The kernel drops it when the
// process ends, however it ends, so a crash leaves no stale lock behind. Move-only.
class HomeLock {
 public:
  enum class State {
    kHeld,         // this process holds the lock
    kBusy,         // another process holds it
    kUnavailable,  // the lock file cannot be made (a read-only home): nothing to guard
  };
  HomeLock() = default;  // holds nothing
  static HomeLock Acquire(const std::filesystem::path& lock_file);
  HomeLock(HomeLock&& other) noexcept;
  HomeLock& operator=(HomeLock&& other) noexcept;
  HomeLock(const HomeLock&) = delete;
  HomeLock& operator=(const HomeLock&) = delete;
  ~HomeLock();
  State state() const { return state_; }

 private:
  HomeLock(int fd, State state) : fd_(fd), state_(state) {}
  int fd_ = -1;
  State state_ = State::kUnavailable;
};

// The lock file of `program_name` ("vorlane", "zarn") in `home`.
std::filesystem::path HomeLockFile(const std::filesystem::path& home,
                                   const std::string& program_name);

// The words a second start says when the home is in use; `arguments` are the addresses or
// files it was asked to open, which it cannot hand to the running instance.
QString HomeInUseMessage(const QString& display_name, const std::filesystem::path& home,
                         const QStringList& arguments);

// The result of preparing a program before its windows exist.
struct ProgramStart {
  std::filesystem::path home;  // absolute; the working directory from now on
  HomeLock lock;               // held until the program ends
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
