// vorlane's crawler launch with the real zarn program: started through the desktop shell in the
// environment vorlane has, served under its file name, started once.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QApplication>
#include <cstdlib>
#include <cstring>

#include "browser/shell/crawler_launch.h"
#include "browser/shell/support/model_fakes.h"
#include "common/file_io.h"
#include "platform/core/handoff_folder.h"
#include "platform/core/unix_handoff_client.h"
#include "platform/qt/program_start.h"
#include "platform/qt/qt_shell.h"
#include "platform/qt/qt_ui_thread.h"
#include "platform/ui/support/wait_until.h"
#include "support/temp_dir.h"

namespace vorlane {
namespace {

#ifdef ZARN_PROGRAM_FILE

// The desktop shell, counting the programs it starts.
struct CountingShell : platform::QtShell {
  bool StartProgram(const std::filesystem::path& program,
                    const std::vector<std::string>& arguments) override {
    ++started;
    return platform::QtShell::StartProgram(program, arguments);
  }
  int started = 0;
};

// The process that serves `socket`, from the credentials of a connection to it; 0 when none.
pid_t ServerProcess(const std::filesystem::path& socket) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strcpy(address.sun_path, socket.c_str());
  ucred peer{};
  socklen_t size = sizeof peer;
  const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                  ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0;
  ::close(fd);
  return ok ? peer.pid : 0;
}

// Whether nobody holds the flock on `file` (a program's home lock).
bool LockIsFree(const std::filesystem::path& file) {
  const int fd = ::open(file.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return false;
  const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
  ::close(fd);
  return free;
}

// Sets an environment variable for the life of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) saved_ = old;
    ::setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (saved_) {
      ::setenv(name_, saved_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> saved_;
};

TEST(CrawlerLaunchProgramTest, TheCrawlerStartsOnceInTheHomeItInheritsAndServesItsHandOff) {
  testing_support::TempDir dir;
  const ScopedEnv runtime("XDG_RUNTIME_DIR", dir.path().string());
  const ScopedEnv home("ZARN_HOME", (dir / "zarn-home").string());
  testing_fakes::ModelFakes fakes;
  testing_fakes::HeadlessVorlane vorlane(fakes, dir / "vorlane-home");
  vorlane.Start();
  vorlane.model.SetZarnpass(common::PathToCp932(ZARN_PROGRAM_FILE));
  vorlane.model.Lists().top.Append({"1", "http://127.0.0.1:9/a.html", "-", "-", "-", "0", "a"});
  platform::QtUiThread ui(qApp);
  CountingShell shell;
  const auto folder = platform::PrepareHandoffFolder(dir / "vorlane-handoff");
  ASSERT_TRUE(folder);
  platform::UnixHandoffClient client(folder);
  CrawlerLaunch launch({vorlane.model, fakes.dialogs, ui, shell, client});

  launch.SendToCrawler(ListId::kTop);

  EXPECT_EQ(shell.started, 1);
  ASSERT_TRUE(client.ServerListens("zarn"));
  const pid_t crawler = ServerProcess(*folder / "zarn");
  ASSERT_GT(crawler, 0);
  // It runs: a second hand-off reaches the same process.
  launch.SendToCrawler(ListId::kTop);
  EXPECT_EQ(shell.started, 1);
  EXPECT_EQ(ServerProcess(*folder / "zarn"), crawler);

  // Its home is the one vorlane's environment named: it holds that home's lock while it runs.
  const std::filesystem::path lock = platform::HomeLockFile(dir / "zarn-home", "zarn");
  EXPECT_FALSE(LockIsFree(lock));

  ::kill(crawler, SIGTERM);  // closes its window, and with it the hand-off
  EXPECT_TRUE(test_support::WaitUntil([&] { return !client.ServerListens("zarn"); }, 30000));
  EXPECT_TRUE(test_support::WaitUntil([&] { return LockIsFree(lock); }, 30000));
  EXPECT_TRUE(std::filesystem::exists(dir / "zarn-home" / "zarn.ini"));
}

#endif

}  // namespace
}  // namespace vorlane
