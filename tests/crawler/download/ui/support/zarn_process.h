#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <future>
#include <string>
#include <vector>

#include "support/file_bytes.h"

extern char** environ;

namespace test_support {

// The zarn executable of this build, beside the tests' folder.
inline std::filesystem::path ZarnBinary() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "crawler" /
         "zarn";
}

// Starts zarn with `args`, its standard error into `err_file` and its standard output into
// `out_file` (/dev/null unless given); the process id, or -1.
inline pid_t StartZarn(const std::vector<std::string>& args, const std::filesystem::path& err_file,
                       const std::filesystem::path& out_file = "/dev/null") {
  std::vector<std::string> all = {ZarnBinary().string()};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err_file.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out_file.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return spawned == 0 ? pid : -1;
}

struct Finished {
  int status = -1;  // the exit status; -1 when it did not exit by itself
  std::string err;
};

// Waits for `pid` at most `limit`, then kills it; its exit and its standard error.
inline Finished WaitForZarn(pid_t pid, const std::filesystem::path& err_file,
                            std::chrono::seconds limit = std::chrono::seconds(90)) {
  Finished out;
  if (pid <= 0) return out;
  auto waited = std::async(std::launch::async, [pid] {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
  });
  if (waited.wait_for(limit) != std::future_status::ready) ::kill(pid, SIGKILL);
  const int status = waited.get();
  out.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  out.err = testing_support::ReadFile(err_file);
  return out;
}

// Runs zarn with `args` to its end (at most 90 s).
inline Finished RunZarn(const std::vector<std::string>& args, const std::filesystem::path& err_file,
                        const std::filesystem::path& out_file = "/dev/null") {
  return WaitForZarn(StartZarn(args, err_file, out_file), err_file);
}

// The processes whose parent is `pid`, by their command names (/proc/PID/comm).
inline std::vector<std::string> ChildrenOf(pid_t pid) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string stat = testing_support::ReadFile(entry.path() / "stat");
    // "PID (comm) STATE PPID ...": the command may hold blanks and parentheses.
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos) continue;
    const std::size_t open = stat.find('(');
    pid_t parent = 0;
    char state = 0;
    if (std::sscanf(stat.c_str() + close + 1, " %c %d", &state, &parent) != 2) continue;
    if (parent == pid) names.push_back(stat.substr(open + 1, close - open - 1));
  }
  return names;
}

// The names of the files below `folder`, as "type/name".
inline std::vector<std::string> FilesBelow(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    names.push_back(entry.path().parent_path().filename().string() + "/" +
                    entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace test_support
