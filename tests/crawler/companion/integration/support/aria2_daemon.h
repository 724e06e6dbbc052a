#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "common/file_io.h"
#include "platform/core/posix_process.h"
#include "platform/core/proc_loopback_ports.h"
#include "platform/integration/support/loopback_ports.h"
#include "support/temp_dir.h"

namespace test_support {

// A real aria2c with JSON-RPC on a free loopback port and the given secret, started by the
// constructor (bounded wait until it listens) and stopped by the destructor.
class Aria2Daemon {
 public:
  explicit Aria2Daemon(const std::string& secret) {
    platform::PosixProcessLauncher launcher;
    const auto program = launcher.FindProgram("aria2c");
    if (!program) {
      ADD_FAILURE() << "aria2c is not installed (Debian package aria2)";
      return;
    }
    const auto conf = folder_ / "aria2.conf";
    EXPECT_TRUE(common::WriteFileAtomic(conf, "rpc-secret=" + secret + "\n",
                                        common::FileAccess::kOwnerOnly));
    // The port was free when it was picked, but another process of a parallel test run may
    // take it before aria2c binds it; aria2c then goes on listening on ::1 alone. A port whose
    // listeners are not all this aria2c's is given up for another.
    for (int attempt = 0; attempt < 3; ++attempt) {
      if (Start(launcher, *program, conf)) return;
      if (process_) process_->Stop(std::chrono::seconds(3));
      process_.reset();
    }
    ADD_FAILURE() << "aria2c did not come up on a port of its own (last tried " << port_ << ")";
  }
  ~Aria2Daemon() {
    if (process_) process_->Stop(std::chrono::seconds(3));
  }

  std::string Endpoint() const { return "http://127.0.0.1:" + std::to_string(port_) + "/jsonrpc"; }
  platform::ChildProcess* process() { return process_.get(); }

 private:
  // Starts aria2c on a newly picked port; true once every listener there is that aria2c.
  // Nothing else is connected to: a listener that is not this aria2c belongs to another test.
  bool Start(platform::PosixProcessLauncher& launcher, const std::filesystem::path& program,
             const std::filesystem::path& conf) {
    port_ = FreeLoopbackPort();
    process_ = launcher.Start(
        program, {"--conf-path=" + conf.string(), "--enable-rpc=true", "--rpc-listen-all=false",
                  "--rpc-listen-port=" + std::to_string(port_), "--dir=" + folder_.path().string(),
                  "--daemon=false", "--quiet=true"});
    const platform::ProcLoopbackPorts ports;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (process_ && process_->Running() && std::chrono::steady_clock::now() < deadline) {
      if (ports.ListenersHeldBy(port_, process_->Pid())) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));  // start-up poll, bounded
    }
    return false;
  }

  testing_support::TempDir folder_;
  int port_ = 0;
  std::unique_ptr<platform::ChildProcess> process_;
};

}  // namespace test_support
