#pragma once

#include "platform/process.h"

namespace platform {

// Programs started with posix_spawn, in a process group of their own (so a Ctrl+C meant for
// zarn does not reach them first), their standard streams on /dev/null.
class PosixProcessLauncher : public ProcessLauncher {
 public:
  std::optional<std::filesystem::path> FindProgram(const std::string& name) const override;
  std::unique_ptr<ChildProcess> Start(const std::filesystem::path& program,
                                      const std::vector<std::string>& arguments) override;
};

}  // namespace platform
