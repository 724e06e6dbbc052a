/*
 * Prepares a program's start: it picks and creates the home folder, locks it, fills it with
 * shipped files and moves the working directory into it. PrepareProgramHome runs the steps in that
 * order, and a failed step sets an exit code in the returned ProgramStart for the caller to act
 * on. The lock travels inside that result by move, so it stays held as long as the caller keeps
 * the result. AnswerVersion stands apart and needs no application object.
 */
#include "platform/qt/program_setup.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <string_view>

#include "common/version.h"

namespace platform {
namespace {

// Keeps an unset variable (nullopt) apart from one set to an empty text.
std::optional<std::string> Env(const char* name) {
  const char* v = getenv(name);
  if (!v) return std::nullopt;
  return std::string(v);
}

// Copies every resource file under `prefix` into `home` where the home does not have it yet.
bool CopyShippedFiles(const QString& prefix, const QDir& home) {
  bool ok = true;
  QDirIterator it(prefix, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    QString source = it.next();
    // The extra 1 drops the slash after the prefix: with ":/home/zarn" (11 characters),
    // ":/home/zarn/a/b.txt" is cut at 12 and gives "a/b.txt". The prefix must therefore not end in
    // a slash.
    QString relative = source.mid(prefix.size() + 1);
    QString target = home.filePath(relative);
    // Existing files are kept, so the user's changes survive each start; a shipped file the user
    // deleted comes back at the next one.
    if (QFileInfo::exists(target)) continue;
    QDir().mkpath(QFileInfo(target).absolutePath());
    if (!QFile::copy(source, target)) {
      ok = false;
      continue;
    }
    // Files copied out of Qt resources are read-only, so the owner is given write access here.
    QFile::setPermissions(
        target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
  }
  return ok;
}

// Where a new home's files come from: an installed program's `<prefix>/share/<name>/home`
// beside its `bin/`, else the copy built into the program's resources.
QString ShippedHomeSource(const std::string& program_name, const QString& resource_prefix) {
  QDir installed(QCoreApplication::applicationDirPath() + "/../share/" +
                 QString::fromStdString(program_name) + "/home");
  return installed.exists() ? installed.canonicalPath() : resource_prefix;
}

void PrintError(const QString& text) {
  std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

}  // namespace

HomeLock HomeLock::Acquire(const std::filesystem::path& lock_file) {
  // O_CLOEXEC keeps the descriptor out of programs started later, which would otherwise hold the
  // lock on after this process ends.
  const int fd = ::open(lock_file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return HomeLock(-1, State::kUnavailable);
  int result;
  do {
    // LOCK_NB makes a held lock fail at once instead of waiting for the other instance; only a
    // call interrupted by a signal is repeated.
    result = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  if (result == 0) return HomeLock(fd, State::kHeld);
  // errno is read before close, which may overwrite it.
  const State state = errno == EWOULDBLOCK ? State::kBusy : State::kUnavailable;
  ::close(fd);
  return HomeLock(-1, state);
}

HomeLock::HomeLock(HomeLock&& other) noexcept : fd_(other.fd_), state_(other.state_) {
  // The source gives up the descriptor, or its destructor would release the lock just moved.
  other.fd_ = -1;
}

HomeLock& HomeLock::operator=(HomeLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    state_ = other.state_;
    other.fd_ = -1;
  }
  return *this;
}

HomeLock::~HomeLock() {
  if (fd_ >= 0) ::close(fd_);  // closing the last descriptor releases the lock
}

std::filesystem::path HomeLockFile(const std::filesystem::path& home,
                                   const std::string& program_name) {
  return home / ("." + program_name + ".lock");
}

QString HomeInUseMessage(const QString& display_name, const std::filesystem::path& home,
                         const QStringList& arguments) {
  // Both values go into one arg call, so a "%2" inside the display name is not taken for a
  // placeholder.
  QString text = QString::fromUtf8(
                     "%1 はこのフォルダですでに動いています。\n%2\n\n"
                     "同じフォルダで二つ動かすと設定が上書きされるため、起動をやめました。")
                     .arg(display_name, QString::fromStdString(home.string()));
  if (!arguments.isEmpty()) {
    text +=
        QString::fromUtf8("\n\n指定された %1 は開いていません。動いている %2 で開いてください。")
            .arg(arguments.join(' '), display_name);
  }
  return text;
}

std::optional<int> AnswerVersion(int argc, char** argv, const char* display_name) {
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--version") {
      std::printf("%s %s\n", display_name, common::kVersion);
      return 0;
    }
  }
  return std::nullopt;
}

void TellOnStandardError(const QString&, const QString& text) { PrintError(text); }

ProgramStart PrepareProgramHome(const common::HomeRules& rules, const QString& display_name,
                                const QString& shipped_prefix, const TellUser& tell_user,
                                const QStringList& args) {
  ProgramStart start;
  common::HomeInputs inputs;
  for (int i = 1; i < args.size(); ++i) {
    const QString& a = args[i];
    if (a == "--home" || a.startsWith("--home=")) {
      QString value;
      if (a == "--home") {
        if (i + 1 >= args.size()) {
          PrintError(QString::fromUtf8("--home のあとにフォルダを指定してください"));
          start.exit_code = 2;
          return start;
        }
        // Steps over the folder so that the loop does not also take it for an argument to open.
        // When --home is repeated, the last one wins.
        value = args[++i];
      } else {
        value = a.mid(7);
      }
      // A relative folder is resolved against the directory the program was started in.
      inputs.home_option = std::filesystem::path(QFileInfo(value).absoluteFilePath().toStdString());
      continue;
    }
    // Paths given on the command line are made absolute before the working directory moves.
    QFileInfo info(a);
    // Whatever names no existing file, such as a web address, passes through unchanged.
    start.arguments << (info.exists() ? info.absoluteFilePath() : a);
  }
  inputs.env_value = Env(rules.env_variable.c_str());
  inputs.executable_dir = QCoreApplication::applicationDirPath().toStdString();
  inputs.xdg_data_home = Env("XDG_DATA_HOME");
  inputs.user_home = Env("HOME");
  start.home = common::ResolveHome(rules, inputs);

  QDir home(QString::fromStdString(start.home.string()));
  if (!home.mkpath(".")) {
    PrintError(QString::fromUtf8("%1: プログラムフォルダ %2 を作れません")
                   .arg(display_name, home.absolutePath()));
    start.exit_code = 1;
    return start;
  }
  // The lock file lies in the home, so the folder must exist by now. Locking before the copy keeps
  // two first starts from filling the same home together. Only kBusy stops the start; with
  // kUnavailable it goes on without a lock.
  start.lock = HomeLock::Acquire(HomeLockFile(start.home, rules.program_name));
  if (start.lock.state() == HomeLock::State::kBusy) {
    tell_user(display_name, HomeInUseMessage(display_name, start.home, start.arguments));
    start.exit_code = 3;
    return start;
  }
  // a file that cannot be copied is left out
  CopyShippedFiles(ShippedHomeSource(rules.program_name, shipped_prefix), home);
  if (!QDir::setCurrent(home.absolutePath())) {
    PrintError(QString::fromUtf8("%1: プログラムフォルダ %2 に移れません")
                   .arg(display_name, home.absolutePath()));
    start.exit_code = 1;
  }
  return start;
}

}  // namespace platform
