/*
 * Runs the hand-off server and its peers over a Unix socket in a folder owned by HandoffPeers, and
 * checks which pokes reach a RecordingReceiver. HandOff plays the well-behaved browser, while
 * RawPeer writes bytes of its own choosing to the same socket. The server works from the event
 * loop of the test's thread, so a poke that was sent has not necessarily arrived: tests wait with
 * WaitUntil, which pumps events, before they look at the receiver.
 */
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <cstring>
#include <thread>

#include "platform/core/handoff_frames.h"
#include "platform/ui/support/handoff_peers.h"

namespace platform {
namespace {

using test_support::HandoffPeers;
using test_support::RecordingReceiver;
using test_support::WaitUntil;
using Pokes = std::vector<std::pair<std::string, std::string>>;

// A raw connection to a socket path, for peers that misbehave.
class RawPeer {
 public:
  // The outcome of the connect is only stored, and tests assert connected(). Success means that
  // the socket is listening; the kernel can complete the connect before the server has accepted
  // it.
  explicit RawPeer(const std::filesystem::path& path) : fd_(::socket(AF_UNIX, SOCK_STREAM, 0)) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, path.c_str());
    connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  }
  ~RawPeer() { ::close(fd_); }
  bool connected() const { return connected_; }
  // MSG_NOSIGNAL matters because the server may already have closed the connection, and a plain
  // send would then end the test process with SIGPIPE.
  void Send(const std::string& bytes) { ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL); }
  // Whether the server has closed the connection (read gives end of file), pumping the
  // server's events meanwhile.
  bool ClosedByServer() {
    // Poll with a zero timeout returns at once, so the server's events get their turn between
    // tries. Bytes that are waiting are taken one per try, and only a recv result of 0, the end of
    // the stream, counts as closed.
    return WaitUntil([this] {
      pollfd p{fd_, POLLIN, 0};
      if (::poll(&p, 1, 0) <= 0) return false;
      char c;
      return ::recv(fd_, &c, 1, MSG_DONTWAIT) == 0;
    });
  }

 private:
  int fd_;
  bool connected_ = false;
};

class HandoffChannelTest : public ::testing::Test {
 protected:
  // The file name is the service name that clients pass to Open.
  std::filesystem::path Socket() const { return peers_.folder() / "zarn"; }
  // Both items poked in one conversation, as the browser sends them.
  bool HandOff(const std::string& addresses, const std::string& words) {
    // Open gives null when nobody listens, and the chain stops at the first failure, so the words
    // are not sent after a failed address list.
    auto conversation = peers_.client().Open("zarn", "DdeServer_zarn1");
    return conversation && conversation->Poke("DdeServerItem1", addresses) &&
           conversation->Poke("DdeServerItem2", words);
  }

  // A test's server is a local of the test body, so it is destroyed before these members, which it
  // depends on.
  HandoffPeers peers_;
  RecordingReceiver receiver_;
};

TEST_F(HandoffChannelTest, PokesArriveInOrderWithTheirBytesUnchanged) {
  auto server = peers_.Serve(receiver_);
  ASSERT_TRUE(server->Listening());
  // The pair of empty texts must still arrive as two pokes, so the four cases make eight in all.
  const struct {
    std::string addresses, words;
  } cases[] = {
      {"http://a.example/,http://b.example/x y,", "cat"},
      {"", ""},
      {"http://c.example/\r\nsecond line,", "two\r\nlines"},
      {"\x81\x20\xff\xfe,", "\x82\xa0\x82"},  // not valid CP932: passed on as it is
  };
  Pokes expected;
  for (const auto& c : cases) {
    ASSERT_TRUE(HandOff(c.addresses, c.words));
    expected.emplace_back("DdeServerItem1", c.addresses);
    expected.emplace_back("DdeServerItem2", c.words);
  }
  ASSERT_TRUE(WaitUntil([&] { return receiver_.pokes.size() == expected.size(); }));
  EXPECT_EQ(receiver_.pokes, expected);
}

TEST_F(HandoffChannelTest, ATextEndsAtItsFirstNul) {
  auto server = peers_.Serve(receiver_);
  // The length is given because the literal contains a NUL: 18 characters of address, the NUL and
  // "junk" make 23. Without it the string would end at the NUL before it was ever sent.
  ASSERT_TRUE(HandOff(std::string("http://a.example/,\0junk", 23), "w"));
  ASSERT_TRUE(WaitUntil([&] { return receiver_.pokes.size() == 2; }));
  EXPECT_EQ(receiver_.pokes[0].second, "http://a.example/,");
}

TEST_F(HandoffChannelTest, APokeOfMegabytesArrivesWhole) {
  auto server = peers_.Serve(receiver_);
  // The address is 27 bytes long, so the loop stops at 8,388,630 bytes, the first multiple of 27
  // that reaches 8 MiB.
  std::string addresses;
  while (addresses.size() < (8u << 20)) addresses += "http://127.0.0.1/page.html,";
  // The client waits while the server reads, so it sends from a thread of its own.
  bool sent = false;
  std::thread client([&] { sent = HandOff(addresses, "big"); });
  // The result is kept and asserted only after the join: a fatal assertion returns from the test,
  // and destroying a thread that is still joinable ends the process. The join also makes sent safe
  // to read.
  const bool arrived = WaitUntil([&] { return receiver_.pokes.size() == 2; });
  client.join();
  ASSERT_TRUE(arrived);
  EXPECT_TRUE(sent);
  EXPECT_EQ(receiver_.pokes[0].second, addresses);
}

TEST_F(HandoffChannelTest, FaultyConversationsAreDroppedAndTheServerGoesOn) {
  auto options = peers_.Options();
  // The peers that send nothing or half a frame are dropped only for being idle, so a short limit
  // keeps the test quick.
  options.idle_ms = 100;
  auto server = peers_.Serve(receiver_, options);
  // Explicit lengths are needed here too: "\0\0\1" begins with a NUL and would otherwise be an
  // empty string.
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"a frame beyond the size limit", std::string("\xff\xff\xff\xff", 4) + "xxxx"},
      {"another topic",
       EncodeHandoffFrame("Other") + EncodeHandoffFrame(EncodePokePayload("DdeServerItem1", "x,"))},
      {"nothing at all", ""},
      {"half a frame", EncodeHandoffFrame("DdeServer_zarn1") + std::string("\0\0\1", 3)},
  };
  for (const auto& c : cases) {
    RawPeer peer(Socket());
    ASSERT_TRUE(peer.connected()) << c.what;
    peer.Send(c.bytes);
    EXPECT_TRUE(peer.ClosedByServer()) << c.what;
  }
  // The other topic's conversation carried a well-formed poke, and that one must not get through
  // either.
  EXPECT_TRUE(receiver_.pokes.empty());
  ASSERT_TRUE(HandOff("http://a.example/,", "after"));
  EXPECT_TRUE(WaitUntil([&] { return receiver_.pokes.size() == 2; }));
}

TEST_F(HandoffChannelTest, ASilentPeerDoesNotHoldUpAnother) {
  auto server = peers_.Serve(receiver_);
  RawPeer silent(Socket());
  ASSERT_TRUE(silent.connected());
  // Two conversations are open at once and their pokes alternate, with the silent connection made
  // before both.
  auto first = peers_.client().Open("zarn", "DdeServer_zarn1");
  auto second = peers_.client().Open("zarn", "DdeServer_zarn1");
  ASSERT_TRUE(first && second);
  ASSERT_TRUE(first->Poke("DdeServerItem1", "http://one.example/,"));
  ASSERT_TRUE(second->Poke("DdeServerItem1", "http://two.example/,"));
  ASSERT_TRUE(first->Poke("DdeServerItem2", "one"));
  ASSERT_TRUE(second->Poke("DdeServerItem2", "two"));
  ASSERT_TRUE(WaitUntil([&] { return receiver_.pokes.size() == 4; }));
  // Each conversation's pokes in its own order.
  Pokes of_first, of_second;
  // The order between the two conversations is left open. Sorting by "one" works because both the
  // address and the word of the first contain it and those of the second do not.
  for (const auto& poke : receiver_.pokes) {
    (poke.second.find("one") != std::string::npos ? of_first : of_second).push_back(poke);
  }
  EXPECT_EQ(of_first,
            (Pokes{{"DdeServerItem1", "http://one.example/,"}, {"DdeServerItem2", "one"}}));
  EXPECT_EQ(of_second,
            (Pokes{{"DdeServerItem1", "http://two.example/,"}, {"DdeServerItem2", "two"}}));
}

TEST_F(HandoffChannelTest, SilentPeersInEveryPlaceGiveWayToTheBrowsersList) {
  auto server = peers_.Serve(receiver_);
  // Held by pointer because a RawPeer closes its descriptor when destroyed, so a copy would close
  // it twice. The vector keeps all eight connections open until the end of the test.
  std::vector<std::unique_ptr<RawPeer>> silent;
  for (int i = 0; i < 8; ++i) {
    silent.push_back(std::make_unique<RawPeer>(Socket()));
    ASSERT_TRUE(silent.back()->connected());
  }
  // Each was heard of (it connected) before the browser came.
  for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
  ASSERT_TRUE(HandOff("http://list.example/,", "words"));
  ASSERT_TRUE(WaitUntil([&] { return receiver_.pokes.size() == 2; }));
  EXPECT_EQ(receiver_.pokes[0],
            (std::pair<std::string, std::string>{"DdeServerItem1", "http://list.example/,"}));
  // The one silent longest went, and the receiver was told.
  EXPECT_EQ(receiver_.dropped, 1);
  // The front peer connected first, so it has been silent longest.
  EXPECT_TRUE(silent.front()->ClosedByServer());
}

TEST_F(HandoffChannelTest, APeerOfAnotherUserIsNotHeard) {
  auto options = peers_.Options();
  // The server is told to expect a different user, which makes this process the stranger without
  // needing root.
  options.peer_uid = ::getuid() + 1;
  auto server = peers_.Serve(receiver_, options);
  RawPeer peer(Socket());
  // The connect itself succeeds, as the socket file belongs to this user. The refusal shows only
  // afterwards, when the server closes the connection unheard.
  ASSERT_TRUE(peer.connected());
  peer.Send(EncodeHandoffFrame("DdeServer_zarn1") +
            EncodeHandoffFrame(EncodePokePayload("DdeServerItem1", "http://evil.example/,")));
  EXPECT_TRUE(peer.ClosedByServer());
  EXPECT_TRUE(receiver_.pokes.empty());
}

TEST_F(HandoffChannelTest, AnotherUserCannotEvenConnect) {
  if (::getuid() != 0) GTEST_SKIP() << "only root can act as another user";
  auto server = peers_.Serve(receiver_);
  // Only the hand-off folder and the socket stand in the way, not the test's own folder.
  ::chmod(peers_.folder().parent_path().c_str(), 0755);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strcpy(address.sun_path, Socket().c_str());
  const pid_t child = ::fork();
  // The exit code carries the result: 0 for a refused connect, 1 for a successful one, 2 if the
  // identity could not be changed. The group is changed first, because after setuid the child no
  // longer has the right to do it.
  if (child == 0) {
    // Only async-signal-safe calls here: the test process has threads.
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ::_exit(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // The exit status has a meaning only if the child ended by itself and not by a signal.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);  // refused
}

TEST_F(HandoffChannelTest, TheSocketIsForItsUserOnlyAndGoesWithItsServer) {
  EXPECT_FALSE(peers_.client().ServerListens("zarn"));
  EXPECT_EQ(peers_.client().Open("zarn", "DdeServer_zarn1"), nullptr);
  auto server = peers_.Serve(receiver_);
  EXPECT_TRUE(peers_.client().ServerListens("zarn"));
  EXPECT_FALSE(peers_.client().ServerListens("other"));
  struct stat info {};
  ASSERT_EQ(::stat(Socket().c_str(), &info), 0);
  EXPECT_TRUE(S_ISSOCK(info.st_mode));
  // The mask 077 looks at the group's and others' bits only; the owner's bits are not checked.
  EXPECT_EQ(info.st_mode & 077, 0u);
  ASSERT_EQ(::stat(peers_.folder().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  // Destroying the server is what ends the listening; the client must then find nobody there.
  server.reset();
  EXPECT_FALSE(peers_.client().ServerListens("zarn"));
}

TEST_F(HandoffChannelTest, AStaleSocketIsReplacedButALiveServerIsNot) {
  {
    // What a crashed server leaves: a socket file nobody listens on.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    // Binding creates the socket file, and closing the descriptor does not remove it. As listen
    // was never called, a connect to it is refused.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, Socket().c_str());
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
  }
  EXPECT_FALSE(peers_.client().ServerListens("zarn"));
  auto first = peers_.Serve(receiver_);
  EXPECT_TRUE(first->Listening());

  // A receiver of its own shows which server got the pokes: the second one is created but does not
  // listen, and the first goes on serving the socket.
  RecordingReceiver second_receiver;
  auto second = peers_.Serve(second_receiver);
  EXPECT_FALSE(second->Listening());
  ASSERT_TRUE(HandOff("http://a.example/,", "w"));
  EXPECT_TRUE(WaitUntil([&] { return receiver_.pokes.size() == 2; }));
  EXPECT_TRUE(second_receiver.pokes.empty());
}

}  // namespace
}  // namespace platform
