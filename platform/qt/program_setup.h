#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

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

// Says to the user that the home is in use: the title and the text.
using TellUser = std::function<void(const QString& title, const QString& text)>;

// Reads --home, resolves and creates the home, locks it against a second instance (when it
// is in use already: says so through `tell_user` and sets exit code 3), copies what a fresh
// install ships into a new home (from `<prefix>/share/<program>/home` when the program is
// installed beside it, else from the resources under `shipped_prefix`, e.g. ":/home/zarn") and
// makes the home the working directory. `args` are the program's arguments, its name first. Needs
// only a core application. Call on the UI thread after the application object exists.
ProgramStart PrepareProgramHome(const common::HomeRules& rules, const QString& display_name,
                                const QString& shipped_prefix, const TellUser& tell_user,
                                const QStringList& args = QCoreApplication::arguments());

// A TellUser for a program without a display: the text on standard error.
void TellOnStandardError(const QString& title, const QString& text);

}  // namespace platform
