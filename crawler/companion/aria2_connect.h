#pragma once

#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "crawler/companion/aria2_rpc.h"
#include "platform/background_task.h"
#include "platform/http_client.h"
#include "platform/loopback_ports.h"
#include "platform/process.h"

namespace zarn {

// How long zarn waits for aria2; tests shorten them.
struct Aria2Timeouts {
  std::chrono::milliseconds probe_connect{2000};
  std::chrono::milliseconds probe_read{3000};
  // The method list, asked before anything else, needs no secret: aria2 answers it at once.
  std::chrono::milliseconds identify_read{3000};
  // An aria2c of our own answers at once on loopback, or it has not come up yet.
  std::chrono::milliseconds started_probe_read{500};
  // aria2c comes up within a few hundred milliseconds; past this it is taken as failed.
  std::chrono::milliseconds start_wait{5000};
  std::chrono::milliseconds start_poll{50};
  std::chrono::milliseconds call_connect{3000};
  std::chrono::milliseconds call_read{10000};
  // How often a handed file's state is asked while it is being received.
  std::chrono::milliseconds follow_poll{200};
  // How long an aria2c of our own that is not used is given to end before it is killed.
  std::chrono::milliseconds stop_grace{1000};
  // The same at the program's end, after it was asked to shut down.
  std::chrono::milliseconds shutdown_grace{2000};
};

// A JSON-RPC call to aria2 as an HTTP request: no redirects, a small reply.
platform::HttpRequest Aria2Request(const std::string& call_url, std::chrono::milliseconds connect,
                                   std::chrono::milliseconds read);

// The aria2c zarn started and its endpoint (with the secret it was given), shared by the
// connect attempt (which starts and checks it) and the UI thread (which stops it at the end).
// Any thread; each use holds the lock briefly.
class Aria2Child {
 public:
  // The process id while it runs, else 0.
  int RunningPid();
  Aria2Endpoint endpoint() const;
  void Replace(std::unique_ptr<platform::ChildProcess> process, Aria2Endpoint endpoint);
  // Stops it (bounded by `grace`) and forgets it.
  void Stop(std::chrono::milliseconds grace);
  // For the tests: the process, or null.
  const platform::ChildProcess* process() const;

 private:
  mutable std::mutex mutex_;
  std::unique_ptr<platform::ChildProcess> process_;
  Aria2Endpoint endpoint_;
};

// What one attempt to connect starts from, read on the UI thread as the box is checked.
struct Aria2ConnectRequest {
  Aria2Endpoint configured;     // zarn.ini's [aria2]
  std::string download_folder;  // CP932: where a started aria2c writes
  Aria2Timeouts timeouts;
};

// What became of it, applied on the UI thread.
struct Aria2ConnectOutcome {
  std::optional<Aria2Endpoint> use;  // where the files go from now on; nullopt: nowhere
  std::string message;               // CP932, for the status bar
  bool uncheck = false;              // aria2c is not installed: the box is unchecked again
};

// The services an attempt uses. None is owned; all outlive the attempt.
struct Aria2ConnectServices {
  platform::HttpClientFactory& http;
  platform::ProcessLauncher& processes;
  platform::LoopbackPorts& ports;
};

// One attempt to reach aria2, on a worker thread (it waits on the network, up to several
// seconds on a silent endpoint): an aria2c zarn started and that still answers is used again;
// otherwise the endpoint of zarn.ini is told from its method list (asked without the secret),
// and sent the secret only when it is aria2 and, on loopback, listens as this user; when
// nothing answers on loopback, aria2c is started on a port of its own (into `child`). A stop
// request cuts every wait short; the outcome is then of no use.
Aria2ConnectOutcome ConnectToAria2(const Aria2ConnectRequest& request, Aria2Child& child,
                                   Aria2ConnectServices services, const platform::StopToken& stop);

}  // namespace zarn
