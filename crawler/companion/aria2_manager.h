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
#include "platform/process.h"
#include "platform/ui_thread.h"

namespace zarn {

// What the hand-off to aria2 uses. None is owned; all outlive the manager.
struct Aria2Services {
  MainWindowModel& window;  // the [aria2] settings, the download folder, the status bar, CheckBox23
  platform::HttpClientFactory& http;  // the calls made on the main thread
  platform::ProcessLauncher& processes;
  platform::Clipboard& clipboard;
  platform::UiThread& ui;  // pauses while a started aria2c comes up
};

// The external download manager played by aria2 over its JSON-RPC interface (CheckBox23
// "aria2"). Checking the box connects to the endpoint of zarn.ini's section [aria2]; when
// nothing answers there on loopback, aria2c is started in the background with RPC on loopback
// only, a random secret (passed in a file readable by the user only, never on its command
// line) and the download folder, and it is stopped when the program ends. When aria2c is not
// installed the status bar says so and the box is unchecked again. At a run's start the next
// files are given a folder named after the keyword; each wanted HTTP file is then handed over
// with that folder and the name zarn built.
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
  // What the endpoint answers to aria2.getVersion; nullopt when nothing answers.
  std::optional<Aria2Answer> Probe(const Aria2Endpoint& endpoint, std::chrono::milliseconds read);
  // Starts aria2c on the endpoint's loopback port; the secret it was given, or nullopt.
  std::optional<std::string> StartAria2(const Aria2Endpoint& endpoint);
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
};

}  // namespace zarn
