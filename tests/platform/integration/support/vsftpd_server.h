#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "platform/core/proc_loopback_ports.h"
#include "platform/integration/support/loopback_ports.h"
#include "support/temp_dir.h"

extern char** environ;

namespace test_support {

// A vsftpd on 127.0.0.1 with a free port, anonymous log-in (no password asked) on a temporary
// root folder, passive and active mode, started by the constructor and stopped by the
// destructor (each session process vsftpd forks ends when its client disconnects). It runs as the
// user who runs the tests, root or not: the configuration keeps vsftpd from switching users,
// chrooting or sandboxing. `deny_rest` makes it refuse REST, as a server without resume support
// does.
struct VsftpdOptions {
  bool deny_rest = false;
  bool deny_size = false;  // refuse SIZE, as a server that tells no sizes does
};

class VsftpdServer {
 public:
  using Options = VsftpdOptions;

  // The vsftpd binary, or an empty path when it is not installed.
  static std::filesystem::path Binary() {
    for (const char* candidate : {"/usr/sbin/vsftpd", "/sbin/vsftpd", "/usr/bin/vsftpd"}) {
      if (::access(candidate, X_OK) == 0) return candidate;
    }
    return {};
  }

  explicit VsftpdServer(Options options = {}) : options_(options) {
    std::filesystem::create_directories(root());
    std::filesystem::create_directories(dir_ / "empty");
    for (int attempt = 0; attempt < 3 && pid_ <= 0; ++attempt) Start();
  }

  ~VsftpdServer() { Stop(); }
  VsftpdServer(const VsftpdServer&) = delete;
  VsftpdServer& operator=(const VsftpdServer&) = delete;

  bool started() const { return pid_ > 0; }
  const std::string& failure() const { return failure_; }
  int port() const { return port_; }
  std::filesystem::path root() const { return dir_ / "root"; }

  // Puts a file below the root (folders created as needed).
  void Put(const std::string& relative, const std::string& bytes) const {
    auto path = root() / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }

 private:
  // True when a connection to the port gets vsftpd's "220" greeting.
  bool Greets() const {
    const int fd = ConnectLoopback(port_);
    if (fd < 0) return false;
    timeval tv{2, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    char buf[4] = {};
    const bool ok = ::recv(fd, buf, 3, MSG_WAITALL) == 3 && std::string(buf, 3) == "220";
    ::close(fd);
    return ok;
  }

  void WriteConfig(const std::filesystem::path& path, int pasv_min) const {
    std::ofstream out(path);
    out << "listen=YES\nlisten_ipv6=NO\nlisten_address=127.0.0.1\n"
        << "listen_port=" << port_ << "\n"
        << "background=NO\n"
        // Stay the launching user: no privilege separation, no chroot, no sandboxes. This is
        // what lets the server run unprivileged, and keeps it working as root in a container.
        << "run_as_launching_user=YES\nseccomp_sandbox=NO\nisolate=NO\nisolate_network=NO\n"
        << "secure_chroot_dir=" << (dir_ / "empty").string() << "\n"
        << "anonymous_enable=YES\nno_anon_password=YES\nlocal_enable=NO\nwrite_enable=NO\n"
        << "anon_root=" << root().string() << "\n"
        << "pasv_enable=YES\npasv_address=127.0.0.1\n"
        << "pasv_min_port=" << pasv_min << "\npasv_max_port=" << pasv_min + 40 << "\n"
        << "port_enable=YES\nconnect_from_port_20=NO\n"
        << "check_shell=NO\nuserlist_enable=NO\ntcp_wrappers=NO\nsyslog_enable=NO\n"
        << "xferlog_enable=NO\n";
    if (options_.deny_rest && options_.deny_size) {
      out << "cmds_denied=REST,SIZE\n";
    } else if (options_.deny_rest) {
      out << "cmds_denied=REST\n";
    } else if (options_.deny_size) {
      out << "cmds_denied=SIZE\n";
    }
  }

  void Start() {
    const auto binary = Binary();
    if (binary.empty()) {
      failure_ = "vsftpd is not installed";
      return;
    }
    port_ = FreeLoopbackPort();
    int pasv_min = FreeLoopbackPort();
    if (pasv_min > 65000) pasv_min = 40000;
    const auto config = dir_ / "vsftpd.conf";
    const auto log = dir_ / "vsftpd.out";
    WriteConfig(config, pasv_min);
    ::chmod(config.c_str(), 0600);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // vsftpd reports start-up failures on its standard input.
    posix_spawn_file_actions_addopen(&actions, 0, log.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, 0, 1);
    posix_spawn_file_actions_adddup2(&actions, 0, 2);
    std::string binary_text = binary.string();
    std::string config_text = config.string();
    char* argv[] = {binary_text.data(), config_text.data(), nullptr};
    pid_t pid = 0;
    int rc = posix_spawn(&pid, binary_text.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
      failure_ = "cannot start vsftpd";
      return;
    }
    pid_ = pid;

    // Wait for the greeting, at most 10 s; stop early when vsftpd exits.
    const platform::ProcLoopbackPorts ports;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = 0;
        std::ifstream in(log);
        failure_ = "vsftpd exited: " + std::string(std::istreambuf_iterator<char>(in), {});
        return;
      }
      // The port was free when it was picked, but another server of a parallel test run may
      // take it before this vsftpd binds it (this vsftpd then exits, and another port is
      // tried): the greeting is asked only once every listener there is this vsftpd, so that
      // no other test's connection is answered or taken.
      if (ports.ListenersHeldBy(port_, pid_) && Greets()) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    Stop();
    failure_ = "vsftpd did not answer within 10 s";
  }

  void Stop() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    int status = 0;
    while (::waitpid(pid_, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, &status, 0);
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    pid_ = 0;
  }

  Options options_;
  testing_support::TempDir dir_;
  pid_t pid_ = 0;
  int port_ = 0;
  std::string failure_;
};

}  // namespace test_support
