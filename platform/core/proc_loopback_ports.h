#pragma once

#include "platform/loopback_ports.h"

namespace platform {

// LoopbackPorts from the kernel's socket tables (/proc/net/tcp and tcp6) and the file
// descriptors of /proc/PID/fd.
class ProcLoopbackPorts : public LoopbackPorts {
 public:
  int FreePort() const override;
  std::vector<unsigned> ListenerOwners(int port) const override;
  bool ListenersHeldBy(int port, int pid) const override;
  unsigned OwnUser() const override;
};

}  // namespace platform
