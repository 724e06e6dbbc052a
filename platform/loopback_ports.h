#pragma once

#include <vector>

namespace platform {

// Who listens on the TCP ports of this machine's loopback, so that a secret is sent only to a
// listener known to be the right one. Any thread.
class LoopbackPorts {
 public:
  virtual ~LoopbackPorts() = default;
  // A port on 127.0.0.1 that nothing listens on at this moment; 0 when none could be had.
  virtual int FreePort() const = 0;
  // The user ids owning the sockets that listen on `port` (IPv4 and IPv6, any local address);
  // empty when nothing listens there.
  virtual std::vector<unsigned> ListenerOwners(int port) const = 0;
  // Whether something listens on `port` and every socket that does is held by process `pid`.
  virtual bool ListenersHeldBy(int port, int pid) const = 0;
  // The user id this program runs as.
  virtual unsigned OwnUser() const = 0;
};

}  // namespace platform
