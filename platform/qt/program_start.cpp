#include "platform/qt/program_start.h"

#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QTextStream>
#include <cstdio>
#include <string_view>

#include "common/version.h"

namespace platform {
namespace {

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
    QString relative = source.mid(prefix.size() + 1);
    QString target = home.filePath(relative);
    if (QFileInfo::exists(target)) continue;
    QDir().mkpath(QFileInfo(target).absolutePath());
    if (!QFile::copy(source, target)) {
      ok = false;
      continue;
    }
    QFile::setPermissions(
        target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
  }
  return ok;
}

void PrintError(const QString& text) {
  std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

}  // namespace

std::optional<int> AnswerVersion(int argc, char** argv, const char* display_name) {
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--version") {
      std::printf("%s %s\n", display_name, common::kVersion);
      return 0;
    }
  }
  return std::nullopt;
}

void AddWebEngineFlags(std::initializer_list<std::string_view> wanted) {
  const char* current = getenv("QTWEBENGINE_CHROMIUM_FLAGS");
  std::string flags = current ? current : "";
  for (std::string_view flag : wanted) {
    if (flags.find(flag) != std::string::npos) continue;
    if (!flags.empty()) flags += ' ';
    flags += flag;
  }
  setenv("QTWEBENGINE_CHROMIUM_FLAGS", flags.c_str(), 1);
}

void KeepWebEngineQuiet() {
  AddWebEngineFlags({"--disable-background-networking", "--disable-component-update"});
}

ProgramStart PrepareProgram(const common::HomeRules& rules, const QString& display_name,
                            const QString& shipped_prefix) {
  ProgramStart start;
  QStringList args = QCoreApplication::arguments();
  common::HomeInputs inputs;
  for (int i = 1; i < args.size(); ++i) {
    const QString& a = args[i];
    if (a == "--home" || a.startsWith("--home=")) {
      QString value;
      if (a == "--home") {
        if (i + 1 >= args.size()) {
          PrintError("--home needs a folder");
          start.exit_code = 2;
          return start;
        }
        value = args[++i];
      } else {
        value = a.mid(7);
      }
      inputs.home_option = std::filesystem::path(QFileInfo(value).absoluteFilePath().toStdString());
      continue;
    }
    // Paths given on the command line are made absolute before the working directory moves.
    QFileInfo info(a);
    start.arguments << (info.exists() ? info.absoluteFilePath() : a);
  }
  inputs.env_value = Env(rules.env_variable.c_str());
  inputs.executable_dir = QCoreApplication::applicationDirPath().toStdString();
  inputs.xdg_data_home = Env("XDG_DATA_HOME");
  inputs.user_home = Env("HOME");
  start.home = common::ResolveHome(rules, inputs);

  QDir home(QString::fromStdString(start.home.string()));
  if (!home.mkpath(".")) {
    PrintError(
        QString("%1: cannot create the program folder %2").arg(display_name, home.absolutePath()));
    start.exit_code = 1;
    return start;
  }
  CopyShippedFiles(shipped_prefix, home);  // a file that cannot be copied is left out
  if (!QDir::setCurrent(home.absolutePath())) {
    PrintError(
        QString("%1: cannot enter the program folder %2").arg(display_name, home.absolutePath()));
    start.exit_code = 1;
  }
  return start;
}

namespace {

int g_signal_pipe[2] = {-1, -1};  // the self-pipe: the handler's only way to reach Qt

void OnTerminationSignal(int signal_number) {
  unsigned char byte = static_cast<unsigned char>(signal_number);
  [[maybe_unused]] ssize_t n = ::write(g_signal_pipe[1], &byte, 1);
}

}  // namespace

void CloseOnTerminationSignals(QWidget* window) {
  if (g_signal_pipe[0] >= 0) return;
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_signal_pipe) != 0) return;
  auto* notifier = new QSocketNotifier(g_signal_pipe[0], QSocketNotifier::Read, window);
  QObject::connect(notifier, &QSocketNotifier::activated, window, [window] {
    unsigned char byte;
    [[maybe_unused]] ssize_t n = ::read(g_signal_pipe[0], &byte, 1);
    window->close();
  });
  struct sigaction action = {};
  action.sa_handler = OnTerminationSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int s : {SIGTERM, SIGINT, SIGHUP}) sigaction(s, &action, nullptr);
}

}  // namespace platform
