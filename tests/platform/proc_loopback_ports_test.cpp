/*
 * Checks that ProcLoopbackPorts finds the user and the process behind a listening loopback port,
 * using a real listener and a forked child. A pipe orders the two processes, so that the parent
 * asks about the child only after the child has let go of the listener.
 */
#include "platform/core/proc_loopback_ports.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/integration/support/loopback_ports.h"

namespace platform {
namespace {

TEST(ProcLoopbackPortsTest, TellsWhoHoldsTheListenerOfAPort) {
  ProcLoopbackPorts ports;
  test_support::LoopbackListener listening;
  ASSERT_NE(listening.port(), 0);
  EXPECT_EQ(ports.ListenerOwners(listening.port()), std::vector<unsigned>{ports.OwnUser()});
  EXPECT_TRUE(ports.ListenersHeldBy(listening.port(), ::getpid()));
  // Another process of the same user that does not hold it (it closes its inherited copy).
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t other = ::fork();
  if (other == 0) {
    ::close(listening.fd());
    char byte = 1;
    (void)!::write(ready[1], &byte, 1);
    ::pause();
    ::_exit(0);
  }
  // The read blocks until the child writes, which it does after its close. Without this wait the
  // child could still hold the inherited descriptor when it is asked about.
  char byte = 0;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  ::close(ready[0]);
  ::close(ready[1]);
  EXPECT_FALSE(ports.ListenersHeldBy(listening.port(), other));
  ::kill(other, SIGKILL);
  ::waitpid(other, nullptr, 0);

  // A port without a listener gives an empty owner list, and no process counts as its holder.
  const int free = ports.FreePort();
  ASSERT_GT(free, 0);
  EXPECT_TRUE(ports.ListenerOwners(free).empty());
  EXPECT_FALSE(ports.ListenersHeldBy(free, ::getpid()));
}

}  // namespace
}  // namespace platform
