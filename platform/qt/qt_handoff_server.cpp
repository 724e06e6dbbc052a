#include "platform/qt/qt_handoff_server.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>

#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>
#include <system_error>

#include "platform/core/handoff_folder.h"
#include "platform/core/handoff_frames.h"

namespace platform {

// One conversation: the socket (its child), its frame reader and its idle timer.
class QtHandoffServer::Peer : public QObject {
 public:
  Peer(QtHandoffServer& server, QLocalSocket* socket)
      : QObject(&server), server_(server), socket_(socket) {
    socket_->setParent(this);
    idle_.setSingleShot(true);
    idle_.setInterval(server_.options_.idle_ms);
    connect(&idle_, &QTimer::timeout, this, [this] { End(); });
    connect(socket_, &QLocalSocket::readyRead, this, [this] { Read(); });
    // Pokes complete before the close are still taken.
    connect(socket_, &QLocalSocket::disconnected, this, [this] {
      Read();
      End();
    });
    ++server_.peers_;
    activity_ = ++server_.activity_;
    idle_.start();
  }
  ~Peer() override { --server_.peers_; }

  bool Ended() const { return ended_; }
  // When it last heard from its peer, in the server's order of events.
  std::uint64_t Activity() const { return activity_; }

  // Reads what has arrived (the disconnect may come with the last bytes still unread).
  void Read() {
    QPointer<Peer> alive(this);
    while (alive && !ended_ && socket_->bytesAvailable() > 0) {
      const QByteArray bytes = socket_->readAll();
      idle_.start();
      activity_ = ++server_.activity_;
      if (!reader_.Feed(
              std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())))) {
        return End();
      }
      while (alive && !ended_) {
        std::optional<std::string> payload = reader_.Next();
        if (!payload) break;
        Take(*payload);
      }
      if (alive && reader_.Failed()) return End();
    }
  }

 private:
  void Take(const std::string& payload) {
    if (!topic_seen_) {
      topic_seen_ = true;
      if (payload != server_.options_.topic) End();
      return;
    }
    HandoffPoke poke = DecodePokePayload(payload);
    server_.receiver_.Poked(poke.item, poke.text);
  }

  friend class QtHandoffServer;

  void End() {
    if (ended_) return;
    ended_ = true;
    idle_.stop();
    socket_->abort();
    deleteLater();
  }

  QtHandoffServer& server_;
  QLocalSocket* socket_;
  QTimer idle_;
  HandoffFrameReader reader_;
  std::uint64_t activity_ = 0;
  bool topic_seen_ = false;
  bool ended_ = false;
};

QtHandoffServer::QtHandoffServer(Options options, HandoffReceiver& receiver, QObject* parent)
    : QObject(parent),
      options_(std::move(options)),
      receiver_(receiver),
      server_(new QLocalServer(this)) {
  connect(server_, &QLocalServer::newConnection, this, [this] { Accept(); });
}

QtHandoffServer::~QtHandoffServer() {
  // The conversations go first, while the count they keep is still here.
  const QObjectList children_now = children();
  for (QObject* child : children_now) {
    if (child != server_) delete child;
  }
  server_->close();  // removes the socket file
  if (lock_fd_ >= 0) ::close(lock_fd_);
}

bool QtHandoffServer::Listen() {
  if (server_->isListening()) return true;
  const auto socket = HandoffSocketPath(options_.folder, options_.service);
  if (!socket) return false;
  if (lock_fd_ < 0) {
    const int fd = ::open(HandoffLockPath(*socket).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      ::close(fd);
      return false;  // another server of the service holds it
    }
    lock_fd_ = fd;
  }
  // Holding the lock, any socket still there was left by a server that is gone.
  std::error_code ec;
  std::filesystem::remove(*socket, ec);
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  if (server_->listen(QString::fromStdString(socket->string()))) return true;
  ::close(lock_fd_);  // another server may try where this one could not
  lock_fd_ = -1;
  return false;
}

bool QtHandoffServer::Listening() const { return server_->isListening(); }

bool QtHandoffServer::SamePeerUser(qintptr descriptor) const {
  ucred peer{};
  socklen_t size = sizeof peer;
  if (::getsockopt(static_cast<int>(descriptor), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0) {
    return false;
  }
  return peer.uid == options_.peer_uid;
}

void QtHandoffServer::Accept() {
  while (QLocalSocket* socket = server_->nextPendingConnection()) {
    if (!SamePeerUser(socket->socketDescriptor())) {
      socket->abort();
      socket->deleteLater();
      continue;
    }
    // Conversations that hold their connection and say nothing must not keep a browser's list
    // out: when all places are taken, the one silent longest goes, and the window says so.
    Peer* quietest = nullptr;
    int open = 0;
    for (QObject* child : children()) {
      auto* peer = dynamic_cast<Peer*>(child);
      if (!peer || peer->Ended()) continue;
      ++open;
      if (!quietest || peer->Activity() < quietest->Activity()) quietest = peer;
    }
    if (quietest && open >= options_.max_peers) {
      quietest->End();
      receiver_.ConversationDropped();
    }
    auto* peer = new Peer(*this, socket);
    peer->Read();  // bytes that came with the connection
  }
}

}  // namespace platform
