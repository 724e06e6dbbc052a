#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// A program this process started in the background. Its owner stops it; destroying the handle
// stops it too. Standard input, output and error go nowhere. One thread at a time: the one
// that holds it.
class ChildProcess {
 public:
  virtual ~ChildProcess() = default;
  virtual int Pid() const = 0;
  // False once the program has ended (it is then reaped).
  virtual bool Running() = 0;
  // Asks the program to end (SIGTERM), waits up to `grace`, then kills it; returns when it is
  // gone. Bounded: never waits longer than `grace` plus a moment for the kill.
  virtual void Stop(std::chrono::milliseconds grace) = 0;
};

// Finds and starts programs. Arguments are a vector, never a shell string. Any thread.
class ProcessLauncher {
 public:
  virtual ~ProcessLauncher() = default;
  // The program `name` as found on PATH; nullopt when it is not installed.
  virtual std::optional<std::filesystem::path> FindProgram(const std::string& name) const = 0;
  // Starts `program`; null when it could not be started.
  virtual std::unique_ptr<ChildProcess> Start(const std::filesystem::path& program,
                                              const std::vector<std::string>& arguments) = 0;
};

}  // namespace platform
