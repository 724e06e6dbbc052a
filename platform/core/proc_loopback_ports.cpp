/*
 * Answers which users and which process listen on a TCP port, by parsing the kernel's socket
 * tables into user and inode pairs. The inode is the link between the two sources: the tables give
 * it for each socket, and a process's descriptor links name it too. No state is kept, so each call
 * reads the tables afresh.
 */
#include "platform/core/proc_loopback_ports.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <system_error>

namespace platform {
namespace {

// The tables print the socket state as two hex digits; TCP_LISTEN is 10, hence 0A.
constexpr const char* kListenState = "0A";

struct Listener {
  unsigned uid = 0;
  unsigned long inode = 0;
};

// The listening sockets on `port` in one table: lines of "sl local rem st ... uid timeout
// inode", the local address as HEX:HEXPORT.
void ReadTable(const char* table, int port, std::vector<Listener>& out) {
  std::ifstream in(table);
  std::string line;
  std::getline(in, line);  // the heading
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string slot, local, remote, state, queues, timer, retransmits;
    unsigned uid = 0;
    std::string timeout;
    unsigned long inode = 0;
    if (!(fields >> slot >> local >> remote >> state >> queues >> timer >> retransmits >> uid >>
          timeout >> inode)) {
      continue;
    }
    // The port follows the last colon in hex: "0100007F:1F90" gives 0x1F90, which is 8080. The
    // address before it is not compared.
    const std::size_t colon = local.rfind(':');
    if (state != kListenState || colon == std::string::npos) continue;
    if (std::stoi(local.substr(colon + 1), nullptr, 16) != port) continue;
    out.push_back({uid, inode});
  }
}

// IPv4 listeners come first, then IPv6; a port outside 1 to 65535 gives none.
std::vector<Listener> Listeners(int port) {
  std::vector<Listener> out;
  if (port <= 0 || port > 65535) return out;
  ReadTable("/proc/net/tcp", port, out);
  ReadTable("/proc/net/tcp6", port, out);
  return out;
}

}  // namespace

// Binding to port 0 makes the kernel pick a free port, which getsockname then reads back. 0 means
// failure.
int ProcLoopbackPorts::FreePort() const {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return 0;
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  int port = 0;
  socklen_t length = sizeof addr;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length) == 0) {
    port = ntohs(addr.sin_port);
  }
  ::close(fd);
  return port;
}

std::vector<unsigned> ProcLoopbackPorts::ListenerOwners(int port) const {
  std::vector<unsigned> owners;
  for (const Listener& l : Listeners(port)) owners.push_back(l.uid);
  return owners;
}

bool ProcLoopbackPorts::ListenersHeldBy(int port, int pid) const {
  const std::vector<Listener> listeners = Listeners(port);
  // all_of is true for an empty list, so a port without listeners must be refused here.
  if (listeners.empty() || pid <= 0) return false;
  std::set<unsigned long> held;
  std::error_code error;
  const std::filesystem::path fds = "/proc/" + std::to_string(pid) + "/fd";
  for (const auto& entry : std::filesystem::directory_iterator(fds, error)) {
    const std::string target = std::filesystem::read_symlink(entry.path(), error).string();
    if (error || !target.starts_with("socket:[")) continue;
    // Skips the 8 characters of "socket:["; stoul stops at the bracket, so "socket:[501]" gives
    // 501.
    held.insert(std::stoul(target.substr(8)));
  }
  // One foreign listener is enough for false: inodes 501 and 777 with only 501 held fails.
  return std::all_of(listeners.begin(), listeners.end(),
                     [&](const Listener& l) { return held.count(l.inode) != 0; });
}

unsigned ProcLoopbackPorts::OwnUser() const { return ::geteuid(); }

}  // namespace platform
