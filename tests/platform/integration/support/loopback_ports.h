#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <string>

namespace test_support {

// Binds `fd` to an ephemeral port on 127.0.0.1: the port, or 0 when none could be had.
inline int BindEphemeralLoopbackPort(int fd) {
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof addr;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length) != 0) {
    return 0;
  }
  return ntohs(addr.sin_port);
}

// A port on 127.0.0.1 that nothing listens on at this moment (0 when none could be had).
inline int FreeLoopbackPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  const int port = BindEphemeralLoopbackPort(fd);
  ::close(fd);
  return port;
}

// A port on 127.0.0.1 that refuses every connection for as long as this object lives: its
// socket is bound there but never listens, so no other process can take the port meanwhile
// (a port that was merely free may be some other test's server a moment later).
class ClosedLoopbackPort {
 public:
  ClosedLoopbackPort()
      : fd_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)),
        port_(BindEphemeralLoopbackPort(fd_)) {}
  ~ClosedLoopbackPort() { ::close(fd_); }
  ClosedLoopbackPort(const ClosedLoopbackPort&) = delete;
  ClosedLoopbackPort& operator=(const ClosedLoopbackPort&) = delete;

  // 0 when no port could be had.
  int port() const { return port_; }
  // "http://127.0.0.1:PORT" followed by `path`.
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  int fd_;
  int port_;
};

// A socket connected to `port` on 127.0.0.1, or -1 when nothing accepts there. The caller
// closes it.
inline int ConnectLoopback(int port) {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<std::uint16_t>(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) return fd;
  ::close(fd);
  return -1;
}

// A socket listening on 127.0.0.1 at an ephemeral port that accepts connections (the
// system's backlog does) and never answers; closed by the destructor.
class LoopbackListener {
 public:
  LoopbackListener() : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
    const int port = BindEphemeralLoopbackPort(fd_);
    if (port != 0 && ::listen(fd_, 8) == 0) port_ = port;
  }
  ~LoopbackListener() { ::close(fd_); }
  LoopbackListener(const LoopbackListener&) = delete;
  LoopbackListener& operator=(const LoopbackListener&) = delete;

  // 0 when the socket could not listen.
  int port() const { return port_; }
  int fd() const { return fd_; }
  // Waits (bounded) until someone has connected.
  bool Connected(std::chrono::milliseconds within) const {
    pollfd waiting{fd_, POLLIN, 0};
    return ::poll(&waiting, 1, static_cast<int>(within.count())) == 1;
  }

 private:
  int fd_;
  int port_ = 0;
};

}  // namespace test_support
