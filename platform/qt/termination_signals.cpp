/*
 * Carries a signal out of its handler into the Qt event loop as one byte, which the notifier reads
 * back and passes on.
 */
#include "platform/qt/termination_signals.h"

#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>

namespace platform {
namespace {

int g_signal_pipe[2] = {-1, -1};  // the self-pipe: the handler's only way to reach Qt

void OnTerminationSignal(int signal_number) {
  // The signal's number is the message itself: SIGTERM, 15, arrives as 15.
  unsigned char byte = static_cast<unsigned char>(signal_number);
  [[maybe_unused]] ssize_t n = ::write(g_signal_pipe[1], &byte, 1);
}

}  // namespace

void OnTerminationSignals(QObject* context, std::function<void(int signal)> handler) {
  // A descriptor that is already open marks the earlier installation.
  if (g_signal_pipe[0] >= 0) return;
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_signal_pipe) != 0) return;
  auto* notifier = new QSocketNotifier(g_signal_pipe[0], QSocketNotifier::Read, context);
  QObject::connect(notifier, &QSocketNotifier::activated, context, [handler = std::move(handler)] {
    unsigned char byte = 0;
    if (::read(g_signal_pipe[0], &byte, 1) == 1) handler(byte);
  });
  // The signal handler goes in last, when the pipe and its reader exist.
  struct sigaction action = {};
  action.sa_handler = OnTerminationSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int s : {SIGTERM, SIGINT, SIGHUP}) sigaction(s, &action, nullptr);
}

}  // namespace platform
