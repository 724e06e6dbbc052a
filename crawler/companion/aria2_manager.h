#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

#include "common/liveness.h"
#include "crawler/companion/aria2_connect.h"
#include "crawler/companion/aria2_rpc.h"
#include "crawler/download/download_seams.h"
#include "crawler/shell/main_window_model.h"
#include "crawler/shell/shell_seams.h"
#include "platform/clipboard.h"
#include "platform/http_client.h"
#include "platform/loopback_ports.h"
#include "platform/process.h"
#include "platform/ui_thread.h"

namespace zarn {

// What the hand-off to aria2 uses. None is owned; all outlive the manager.
struct Aria2Services {
  MainWindowModel& window;  // the [aria2] settings, the download folder, the status bar, CheckBox23
  platform::HttpClientFactory& http;  // the connect attempts' and the program end's calls
  platform::ProcessLauncher& processes;
  platform::Clipboard& clipboard;
  platform::UiThread& ui;          // where a connect attempt's outcome is applied
  platform::LoopbackPorts& ports;  // aria2c's own port, and who listens on a port
};

// The external download manager played by aria2 over its JSON-RPC interface (CheckBox23
// "aria2"). Checking the box connects to the endpoint of zarn.ini's section [aria2]; the secret
// is sent there only after the listener has shown itself as aria2 (its method list, asked
// without the secret) and, on loopback, when the listening socket belongs to this user. When
// nothing answers there on loopback, aria2c is started in the background on a free loopback
// port of its own, with RPC on loopback only, a random secret (passed in a file readable by
// the user only, never on its command line) and the download folder; the secret is sent only
// once the port's listener is known to be that child; it is stopped when the program ends.
// When aria2c is not installed the status bar says so and the box is unchecked again. At a
// run's start the next files are given a folder named after the keyword; each wanted HTTP
// file is then handed over with that folder and the name zarn built, and followed until aria2
// has all of it: a file aria2 fails, gets short, or receives nothing of for the download
// time-out counts as not taken.
// Connecting waits on the network, so it runs as one of the window's workers (stopped with
// them at the end) and its outcome is applied on the main thread; a file handed meanwhile
// waits for it. The box, the folder and the program's end are the main thread's; AddUrl is
// any thread's.
class Aria2Manager : public ExternalDownloadManager, public DownloadManagerSeam {
 public:
  explicit Aria2Manager(Aria2Services services, Aria2Timeouts timeouts = {});
  ~Aria2Manager() override;
  Aria2Manager(const Aria2Manager&) = delete;
  Aria2Manager& operator=(const Aria2Manager&) = delete;

  // DownloadManagerSeam: CheckBox23 checked (connect) or unchecked (release).
  void SetConnected(bool connected) override;
  // Whether a connect attempt is under way (its outcome not yet applied).
  bool Connecting() const;

  // ExternalDownloadManager
  bool Checked() const override { return checked_; }
  void NewFolder(const std::string& keyword) override;
  bool AddUrl(platform::HttpClient& http, const HandedFile& file) override;

  // The program ends: an aria2c started by zarn is asked to shut down, then stopped (bounded).
  void ShutDown();
  // The aria2c zarn started, if any (for its process id).
  const platform::ChildProcess* StartedAria2() const { return aria2c_->process(); }

 private:
  void BeginConnect();
  // The outcome of the attempt, on the main thread.
  void Connected(const Aria2ConnectOutcome& outcome);
  // Waits while an attempt is under way; false when the run stopped meanwhile.
  bool WaitWhileConnecting(const HandedFile& file);
  // Follows the handed download `gid` until aria2 has all of it (true) or gives it up.
  bool Follow(platform::HttpClient& http, const Aria2Endpoint& endpoint, const std::string& gid,
              const HandedFile& file);
  void Uncheck(const std::string& message);
  void Say(const std::string& message);
  // The endpoint and secret the workers call from now on.
  void Use(const Aria2Endpoint& endpoint);

  Aria2Services services_;
  Aria2Timeouts timeouts_;
  bool checked_ = false;
  bool try_again_ = false;  // checked again meanwhile: a new attempt follows this one
  std::shared_ptr<Aria2Child> aria2c_ = std::make_shared<Aria2Child>();

  mutable std::mutex mutex_;  // guards what the workers read
  std::condition_variable connect_ended_;
  bool connecting_ = false;
  Aria2Endpoint endpoint_;  // with the secret of the aria2c zarn started, else zarn.ini's
  std::string folder_;      // where the next files go (CP932)
  bool usable_ = false;     // endpoint_ may be sent files
  // A handed file that aria2 receives nothing of for this long is given up (the download
  // time-out, copied on the main thread).
  std::chrono::milliseconds stall_{10000};
  common::Liveness liveness_;
};

}  // namespace zarn
