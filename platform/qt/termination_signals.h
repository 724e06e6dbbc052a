#pragma once

#include <QObject>
#include <functional>

namespace platform {

// SIGTERM, SIGINT and SIGHUP call `handler` with the signal's number on the thread of
// `context` (the UI thread), through a self-pipe and a QSocketNotifier: nothing but a write
// runs in the signal handler. Installed once per process; a later call does nothing. Call on
// the UI thread.
void OnTerminationSignals(QObject* context, std::function<void(int signal)> handler);

}  // namespace platform
