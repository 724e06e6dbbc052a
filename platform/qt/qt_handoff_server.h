#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <QObject>
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/handoff.h"

class QLocalServer;

namespace platform {

// The serving end of the hand-off channel: a QLocalServer on the service's socket in the
// hand-off folder (handoff_folder.h). Only a peer of `peer_uid` (this process's user unless a
// test says otherwise, checked by SO_PEERCRED) is heard; a conversation about another topic,
// a frame beyond the size limit, or a peer silent for `idle_ms` is dropped; at most
// `max_peers` conversations are open at once: a new one takes the place of the one that has
// been silent longest, and the receiver is told. Complete pokes go to the receiver as they
// arrive. UI thread only; the receiver must outlive the server.
class QtHandoffServer : public QObject {
 public:
  struct Options {
    std::filesystem::path folder;
    std::string service;
    std::string topic;
    uid_t peer_uid = ::getuid();
    int idle_ms = 30000;
    int max_peers = 8;
  };

  QtHandoffServer(Options options, HandoffReceiver& receiver, QObject* parent = nullptr);
  ~QtHandoffServer() override;

  // Takes the service's lock and listens, replacing a socket a crashed server left behind.
  // False when another server of the service runs or the socket cannot be made.
  bool Listen();
  bool Listening() const;

 private:
  class Peer;
  void Accept();
  bool SamePeerUser(qintptr descriptor) const;

  Options options_;
  HandoffReceiver& receiver_;
  QLocalServer* server_;
  int lock_fd_ = -1;
  int peers_ = 0;
  std::uint64_t activity_ = 0;
};

}  // namespace platform
