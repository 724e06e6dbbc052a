#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "common/file_io.h"
#include "platform/core/proc_loopback_ports.h"
#include "platform/integration/support/loopback_ports.h"
#include "support/temp_dir.h"

extern char** environ;

namespace test_support {

// A tinyproxy on 127.0.0.1 with a free port, in the foreground with its own configuration and
// log file in a temporary folder, started by the constructor and stopped by the destructor.
// Its log names every request it forwarded, which is how a test proves a request went through.
class TinyproxyServer {
 public:
  static std::filesystem::path Binary() {
    for (const char* candidate : {"/usr/bin/tinyproxy", "/usr/sbin/tinyproxy"}) {
      if (::access(candidate, X_OK) == 0) return candidate;
    }
    return {};
  }

  // `upstream_port`: every request goes on to the HTTP proxy at 127.0.0.1 on that port
  // instead of the named host (0: to the named host).
  explicit TinyproxyServer(int upstream_port = 0) {
    if (Binary().empty()) return;
    // The port was free when it was picked, but another server of a parallel test run may
    // take it before tinyproxy binds it: a port whose listener is not this tinyproxy is given
    // up for another.
    for (int attempt = 0; attempt < 3 && pid_ <= 0; ++attempt) Start(upstream_port);
  }
  ~TinyproxyServer() { Stop(); }
  TinyproxyServer(const TinyproxyServer&) = delete;
  TinyproxyServer& operator=(const TinyproxyServer&) = delete;

  bool started() const { return pid_ > 0; }
  int port() const { return port_; }
  std::filesystem::path Log() const { return dir_.path() / "tinyproxy.log"; }
  std::string LogText() const { return common::ReadWholeFile(Log()).value_or(""); }

 private:
  void Start(int upstream_port) {
    port_ = FreeLoopbackPort();
    const auto config = dir_.path() / "tinyproxy.conf";
    {
      std::ofstream out(config);
      out << "Port " << port_ << "\nListen 127.0.0.1\nAllow 127.0.0.1\nTimeout 30\n"
          << "LogFile \"" << Log().string() << "\"\nLogLevel Info\nMaxClients 20\n"
          << "DisableViaHeader Yes\n";
      if (::geteuid() == 0) out << "User root\nGroup root\n";
      if (upstream_port > 0) out << "Upstream http 127.0.0.1:" << upstream_port << "\n";
    }
    const std::string binary = Binary().string();
    const std::string config_text = config.string();
    char* argv[] = {const_cast<char*>(binary.c_str()), const_cast<char*>("-d"),
                    const_cast<char*>("-c"), const_cast<char*>(config_text.c_str()), nullptr};
    if (::posix_spawn(&pid_, binary.c_str(), nullptr, nullptr, argv, environ) != 0) pid_ = 0;
    // Only a listener that is this tinyproxy counts: whoever else took the port first
    // belongs to another test.
    const platform::ProcLoopbackPorts ports;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int status = 0;
    while (pid_ > 0 && !ports.ListenersHeldBy(port_, pid_) &&
           std::chrono::steady_clock::now() < deadline) {
      if (::waitpid(pid_, &status, WNOHANG) == pid_) pid_ = 0;     // it could not listen there
      std::this_thread::sleep_for(std::chrono::milliseconds(20));  // start-up poll, bounded
    }
    if (pid_ > 0 && !ports.ListenersHeldBy(port_, pid_)) Stop();
  }
  void Stop() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = 0;
  }

  testing_support::TempDir dir_;
  int port_ = 0;
  pid_t pid_ = 0;
};

}  // namespace test_support
