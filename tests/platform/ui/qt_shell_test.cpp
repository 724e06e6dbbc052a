#include "platform/qt/qt_shell.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QtGlobal>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/temp_dir.h"

namespace platform {
namespace {

// Sets an environment variable for the life of the object.
class ScopedEnv {
 public:
  // The old state is read in the initialisers, before the body overwrites the variable. The name
  // is kept as a pointer, so it must outlive the object; the callers pass literals.
  ScopedEnv(const char* name, const std::string& value)
      : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
    qputenv(name, QByteArray::fromStdString(value));
  }
  ~ScopedEnv() {
    // A variable that was unset is removed again, not left behind as an empty one.
    if (had_) {
      qputenv(name_, old_);
    } else {
      qunsetenv(name_);
    }
  }

 private:
  const char* name_;
  bool had_;
  QByteArray old_;
};

// A desktop whose xdg-mime names `entry` as every scheme's handler, with desktop entries of
// its own.
class DesktopHandlers {
 public:
  explicit DesktopHandlers(const std::string& entry)
      : path_("PATH", (dir_.path() / "bin").string() + ":" + qgetenv("PATH").toStdString()),
        data_("XDG_DATA_HOME", (dir_.path() / "data").string()) {
    std::filesystem::create_directories(dir_.path() / "bin");
    std::filesystem::create_directories(dir_.path() / "data" / "applications");
    const auto tool = dir_.path() / "bin" / "xdg-mime";
    std::ofstream(tool) << "#!/bin/sh\necho " << entry << "\n";
    // Without the execute permission the script could not be run as a program.
    std::filesystem::permissions(tool, std::filesystem::perms::owner_all);
  }
  void Entry(const std::string& name, const std::string& exec) {
    std::ofstream(dir_.path() / "data" / "applications" / name)
        << "[Desktop Entry]\nType=Application\nName=x\nExec=" << exec << "\n";
  }

 private:
  // Declared first because both variables below are built from its path; destruction runs in
  // reverse, so the environment is restored before the folder object goes.
  testing_support::TempDir dir_;
  ScopedEnv path_;
  ScopedEnv data_;
};

TEST(QtShellTest, TellsWhetherTheDefaultBrowserIsThisProgram) {
  const std::string self = QCoreApplication::applicationFilePath().toStdString();
  struct Case {
    const char* name;
    std::string handler;  // the desktop entry xdg-mime names
    std::string exec;     // its Exec line ("" for no entry)
    std::string url;
    bool own;
  };
  const std::vector<Case> cases = {
      {"this program", "own.desktop", "\"" + self + "\" %u", "http://a/", true},
      {"another program", "other.desktop", "/bin/true %u", "https://a/", false},
      {"a handler without an entry", "missing.desktop", "", "http://a/", false},
      {"no scheme", "own.desktop", "\"" + self + "\" %u", "not an address", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DesktopHandlers desktop(c.handler);
    // With an empty exec no file is written, so xdg-mime names "missing.desktop" but no such entry
    // exists in the folder.
    if (!c.exec.empty()) desktop.Entry(c.handler, c.exec);
    QtShell shell;
    EXPECT_EQ(shell.DefaultHandlerIsThisProgram(c.url), c.own);
  }
}

}  // namespace
}  // namespace platform
