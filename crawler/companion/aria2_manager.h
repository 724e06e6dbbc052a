#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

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

// How long the manager waits for aria2; tests shorten them.
struct Aria2Timeouts {
  std::chrono::milliseconds probe_connect{2000};
  std::chrono::milliseconds probe_read{3000};
  // An aria2c of our own answers at once on loopback, or it has not come up yet.
  std::chrono::milliseconds started_probe_read{500};
  // aria2c comes up within a few hundred milliseconds; past this it is taken as failed.
  std::chrono::milliseconds start_wait{5000};
  std::chrono::milliseconds start_poll{50};
  std::chrono::milliseconds call_connect{3000};
  std::chrono::milliseconds call_read{10000};
  // How often a handed file's state is asked while it is being received.
  std::chrono::milliseconds follow_poll{200};
};

// What the hand-off to aria2 uses. None is owned; all outlive the manager.
struct Aria2Services {
  MainWindowModel& window;  // the [aria2] settings, the download folder, the status bar, CheckBox23
  platform::HttpClientFactory& http;  // the calls made on the main thread
  platform::ProcessLauncher& processes;
  platform::Clipboard& clipboard;
  platform::UiThread& ui;          // pauses while a started aria2c comes up
  platform::LoopbackPorts& ports;  // aria2c's own port, and who listens on a port
  Aria2Timeouts timeouts = {};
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
// Connecting, the folder and the program's end run on the main thread; AddUrl on any thread.
class Aria2Manager : public ExternalDownloadManager, public DownloadManagerSeam {
 public:
  explicit Aria2Manager(Aria2Services services);
  ~Aria2Manager() override;
  Aria2Manager(const Aria2Manager&) = delete;
  Aria2Manager& operator=(const Aria2Manager&) = delete;

  // DownloadManagerSeam: CheckBox23 checked (connect) or unchecked (release).
  void SetConnected(bool connected) override;

  // ExternalDownloadManager
  bool Checked() const override { return checked_; }
  void NewFolder(const std::string& keyword) override;
  bool AddUrl(platform::HttpClient& http, const HandedFile& file) override;

  // The program ends: an aria2c started by zarn is asked to shut down, then stopped (bounded).
  void ShutDown();
  // The aria2c zarn started, if any (for its process id).
  const platform::ChildProcess* StartedAria2() const { return aria2c_.get(); }

 private:
  enum class Identity { kSilent, kNotAria2, kAria2 };
  // What listens at `url`, told from its method list (asked without any secret).
  Identity Identify(const std::string& url);
  // What the endpoint answers to aria2.getVersion; nullopt when nothing answers.
  std::optional<Aria2Answer> Probe(const Aria2Endpoint& endpoint, std::chrono::milliseconds read);
  // Starts aria2c on a free loopback port; its endpoint with the secret it was given, or nullopt.
  std::optional<Aria2Endpoint> StartAria2();
  // Follows the handed download `gid` until aria2 has all of it (true) or gives it up.
  bool Follow(platform::HttpClient& http, const Aria2Endpoint& endpoint, const std::string& gid,
              const HandedFile& file);
  void Uncheck(const std::string& message);
  void Say(const std::string& message);
  Aria2Endpoint Endpoint() const;
  // The endpoint and secret the workers call from now on.
  void Use(const Aria2Endpoint& endpoint);

  Aria2Services services_;
  bool checked_ = false;
  std::unique_ptr<platform::ChildProcess> aria2c_;
  std::filesystem::path private_dir_;  // the folder of aria2c's settings file while it starts

  mutable std::mutex mutex_;  // guards what the workers read
  Aria2Endpoint endpoint_;    // with the secret of the aria2c zarn started, else zarn.ini's
  std::string folder_;        // where the next files go (CP932)
  bool usable_ = false;       // endpoint_ may be sent files
  // A handed file that aria2 receives nothing of for this long is given up (the download
  // time-out, copied on the main thread).
  std::chrono::milliseconds stall_{10000};
};

}  // namespace zarn
