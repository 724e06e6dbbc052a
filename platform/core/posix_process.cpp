/*
 * Looks up programs on PATH and runs them as child processes. Start hands the pid to a PosixChild,
 * whose Running polls the child and collects its exit; Stop and the destructor build on that to
 * ask, wait and finally kill. Once the exit is collected the pid is forgotten, because the system
 * may give the same number to another process.
 */
#include "platform/core/posix_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <thread>

extern char** environ;

namespace platform {
namespace {

constexpr auto kPollStep = std::chrono::milliseconds(10);
constexpr auto kAfterKill = std::chrono::milliseconds(1000);

class PosixChild : public ChildProcess {
 public:
  explicit PosixChild(pid_t pid) : pid_(pid) {}
  // Can block for about two seconds: 1000 ms after SIGTERM, then up to kAfterKill after SIGKILL.
  ~PosixChild() override { Stop(std::chrono::milliseconds(1000)); }

  int Pid() const override { return pid_; }

  bool Running() override {
    if (pid_ <= 0) return false;
    int status = 0;
    const pid_t done = ::waitpid(pid_, &status, WNOHANG);
    // waitpid gives 0 while the child runs and its pid once it has ended; ECHILD means there is no
    // such child left to wait for.
    if (done == pid_ || (done < 0 && errno == ECHILD)) {
      pid_ = -1;
      return false;
    }
    return true;
  }

  void Stop(std::chrono::milliseconds grace) override {
    if (!Running()) return;
    ::kill(pid_, SIGTERM);
    if (WaitGone(grace)) return;
    ::kill(pid_, SIGKILL);
    // Waits again so that the killed child is reaped and does not stay as a zombie.
    WaitGone(kAfterKill);
  }

 private:
  bool WaitGone(std::chrono::milliseconds within) {
    const auto deadline = std::chrono::steady_clock::now() + within;
    while (Running()) {
      if (std::chrono::steady_clock::now() >= deadline) return false;
      std::this_thread::sleep_for(kPollStep);
    }
    return true;
  }

  pid_t pid_;
};

}  // namespace

std::optional<std::filesystem::path> PosixProcessLauncher::FindProgram(
    const std::string& name) const {
  const char* path = std::getenv("PATH");
  std::string_view rest = path ? path : "/usr/local/bin:/usr/bin:/bin";
  while (!rest.empty()) {
    const std::size_t colon = rest.find(':');
    const std::string_view dir = rest.substr(0, colon);
    rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    // An empty entry, which a shell reads as the current directory, is skipped.
    if (dir.empty()) continue;
    const std::filesystem::path candidate = std::filesystem::path(dir) / name;
    std::error_code ec;
    // X_OK also holds for a directory that may be searched, hence the test for a regular file.
    if (std::filesystem::is_regular_file(candidate, ec) && ::access(candidate.c_str(), X_OK) == 0) {
      return candidate;
    }
  }
  return std::nullopt;
}

std::unique_ptr<ChildProcess> PosixProcessLauncher::Start(
    const std::filesystem::path& program, const std::vector<std::string>& arguments) {
  std::vector<std::string> args{program.string()};
  args.insert(args.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // The pointers lead into `args`, which must not change until posix_spawn returns.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  for (int fd : {0, 1, 2}) {
    posix_spawn_file_actions_addopen(&files, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
  }
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK);
  posix_spawnattr_setpgroup(&attributes, 0);
  sigset_t none;
  sigemptyset(&none);
  // The child would otherwise inherit the caller's blocked signals, and a blocked SIGTERM would
  // leave Stop only SIGKILL.
  posix_spawnattr_setsigmask(&attributes, &none);
  pid_t pid = -1;
  const int error = ::posix_spawn(&pid, program.c_str(), &files, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&files);
  if (error != 0) return nullptr;
  return std::make_unique<PosixChild>(pid);
}

}  // namespace platform
