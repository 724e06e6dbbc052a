/*
 * Connects to a hand-off server and sends it length-independent byte frames: Open sends the topic
 * first, then each Poke sends one frame with an item and its text. Nothing is read back, so
 * success means that the socket took the bytes, not that the server handled them.
 */
#include "platform/core/unix_handoff_client.h"

#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

#include "platform/core/handoff_folder.h"
#include "platform/core/handoff_frames.h"

namespace platform {
namespace {

// Writes all of `bytes`; false when the peer went away or the send limit passed. Never raises
// SIGPIPE.
bool SendAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    // One send may take only part of the bytes, so the loop goes on with the rest. The time limit
    // applies to each send, and running into it ends the loop as an error.
    const ssize_t sent = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(sent));
  }
  return true;
}

class UnixConversation : public HandoffConversation {
 public:
  explicit UnixConversation(int fd) : fd_(fd) {}
  // The conversation owns the socket; closing it is what ends the exchange.
  ~UnixConversation() override { ::close(fd_); }
  UnixConversation(const UnixConversation&) = delete;
  UnixConversation& operator=(const UnixConversation&) = delete;

  bool Poke(const std::string& item, const std::string& text) override {
    return SendAll(fd_, EncodeHandoffFrame(EncodePokePayload(item, text)));
  }

 private:
  int fd_;
};

}  // namespace

UnixHandoffClient::UnixHandoffClient(std::optional<std::filesystem::path> folder,
                                     std::chrono::milliseconds send_limit)
    : folder_(std::move(folder)), send_limit_(send_limit) {}

int UnixHandoffClient::Connect(const std::string& service) const {
  if (!folder_) return -1;
  const auto path = HandoffSocketPath(*folder_, service);
  if (!path) return -1;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  // The limit holds for the connect too (a server whose backlog is full) and for every send.
  timeval limit{};
  limit.tv_sec = static_cast<time_t>(send_limit_.count() / 1000);
  // 1500 ms becomes 1 s and 500000 us. A limit of zero would mean waiting without end.
  limit.tv_usec = static_cast<suseconds_t>((send_limit_.count() % 1000) * 1000);
  ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The extra byte is the terminating zero; path and zero together must fit into sun_path.
  std::memcpy(address.sun_path, path->c_str(), path->native().size() + 1);
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

bool UnixHandoffClient::ServerListens(const std::string& service) {
  // This is a real connection, so the server sees a client that leaves without sending a frame.
  const int fd = Connect(service);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

std::unique_ptr<HandoffConversation> UnixHandoffClient::Open(const std::string& service,
                                                             const std::string& topic) {
  const int fd = Connect(service);
  if (fd < 0) return nullptr;
  // Takes over the socket before the topic is sent, so a failed send closes it on return.
  auto conversation = std::make_unique<UnixConversation>(fd);
  if (!SendAll(fd, EncodeHandoffFrame(topic))) return nullptr;
  return conversation;
}

}  // namespace platform
