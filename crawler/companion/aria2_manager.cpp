#include "crawler/companion/aria2_manager.h"

#include <chrono>
#include <thread>
#include <utility>

#include "common/file_io.h"
#include "common/sj.h"
#include "crawler/crawl/run_keyword.h"
#include "crawler/shell/window_texts.h"
#include "platform/failure_log.h"

namespace zarn {
namespace {

constexpr int kMessagePanel = 5;
// How often a file handed while a connect attempt is under way checks whether its run stopped.
constexpr std::chrono::milliseconds kConnectWaitSlice{50};

}  // namespace

Aria2Manager::Aria2Manager(Aria2Services services, Aria2Timeouts timeouts)
    : services_(services), timeouts_(timeouts) {}

Aria2Manager::~Aria2Manager() { ShutDown(); }

void Aria2Manager::Say(const std::string& message) {
  services_.window.SetStatusPanel(kMessagePanel, message);
}

void Aria2Manager::Uncheck(const std::string& message) {
  checked_ = false;
  services_.window.values().download_manager = false;
  services_.window.Changed(ShellChange::kAll);
  Say(message);
}

bool Aria2Manager::Connecting() const {
  std::lock_guard lock(mutex_);
  return connecting_;
}

void Aria2Manager::SetConnected(bool connected) {
  {
    std::lock_guard lock(mutex_);
    usable_ = false;
  }
  // Checked, the box stays checked whatever the answer: a manager that does not take the
  // files makes them "Error" rows, as a failed transfer would.
  checked_ = connected;
  if (!connected) return;  // released; an aria2c zarn started goes on with its downloads
  if (Connecting()) {
    try_again_ = true;  // zarn.ini may have changed since that attempt began
    return;
  }
  BeginConnect();
}

void Aria2Manager::BeginConnect() {
  {
    std::lock_guard lock(mutex_);
    connecting_ = true;
  }
  Say(common::Sj("aria2 に接続しています…"));
  const Aria2Setting& setting = services_.window.settings().aria2;
  Aria2ConnectRequest request{
      {setting.endpoint, setting.secret}, services_.window.settings().download_folder, timeouts_};
  const Aria2ConnectServices connect{services_.http, services_.processes, services_.ports};
  services_.window.workers().Start(
      "aria2 connect", [this, request = std::move(request), connect, child = aria2c_,
                        &ui = services_.ui, log = services_.window.failure_log(),
                        alive = liveness_.Watch()](const platform::StopToken& stop) {
        Aria2ConnectOutcome outcome;
        try {
          outcome = ConnectToAria2(request, *child, connect, stop);
        } catch (...) {
          // The attempt is over all the same: without an outcome the files handed meanwhile
          // would wait for it until the run stops.
          platform::WriteFailure(log, "aria2 connect", platform::CurrentExceptionText());
          outcome = {std::nullopt, common::Sj("aria2 に接続できませんでした")};
        }
        if (stop.StopRequested()) return;  // the program ends; nobody waits for the outcome
        ui.Post([this, alive, outcome = std::move(outcome)] {
          if (alive.Alive()) Connected(outcome);
        });
      });
}

void Aria2Manager::Connected(const Aria2ConnectOutcome& outcome) {
  // The box as the user left it while the attempt was under way decides what it is for.
  if (try_again_ && checked_) {
    try_again_ = false;
    BeginConnect();
    return;
  }
  try_again_ = false;
  if (checked_) {
    if (outcome.uncheck) {
      Uncheck(outcome.message);
    } else {
      if (outcome.use) Use(*outcome.use);
      Say(outcome.message);
    }
  }
  {
    std::lock_guard lock(mutex_);
    connecting_ = false;
  }
  connect_ended_.notify_all();
}

void Aria2Manager::Use(const Aria2Endpoint& endpoint) {
  std::lock_guard lock(mutex_);
  endpoint_ = endpoint;
  usable_ = true;
  stall_ = std::chrono::milliseconds(services_.window.settings().download_timeout);
  // Until a run names its folder, files go into the download folder itself.
  if (folder_.empty()) folder_ = services_.window.settings().download_folder;
}

void Aria2Manager::NewFolder(const std::string& keyword) {
  services_.clipboard.SetText(keyword);
  std::lock_guard lock(mutex_);
  folder_ = common::WithTrailingSeparator(services_.window.settings().download_folder) +
            FolderKeywordOf(DisplayKeyword(keyword));
  stall_ = std::chrono::milliseconds(services_.window.settings().download_timeout);
}

bool Aria2Manager::WaitWhileConnecting(const HandedFile& file) {
  std::unique_lock lock(mutex_);
  while (connecting_) {
    if (connect_ended_.wait_for(lock, kConnectWaitSlice, [this] { return !connecting_; })) break;
    lock.unlock();
    const bool going = !file.on_progress || file.on_progress(0, -1);
    lock.lock();
    if (!going) return false;
  }
  return true;
}

bool Aria2Manager::AddUrl(platform::HttpClient& http, const HandedFile& file) {
  if (!WaitWhileConnecting(file)) return false;
  Aria2Endpoint endpoint;
  std::string folder;
  {
    std::lock_guard lock(mutex_);
    if (!usable_) return false;
    endpoint = endpoint_;
    folder = folder_;
  }
  const platform::HttpResult result =
      http.Get(Aria2Request(AddUriCall(endpoint, file.url, folder, file.file_name),
                            timeouts_.call_connect, timeouts_.call_read));
  if (!result.ok()) return false;
  const std::optional<std::string> gid = ReadAddedGid(result.response.body);
  return gid && Follow(http, endpoint, *gid, file);
}

bool Aria2Manager::Follow(platform::HttpClient& http, const Aria2Endpoint& endpoint,
                          const std::string& gid, const HandedFile& file) {
  std::chrono::milliseconds stall;
  {
    std::lock_guard lock(mutex_);
    stall = stall_;
  }
  const auto give_up = [&] {
    http.Get(
        Aria2Request(ForceRemoveCall(endpoint, gid), timeouts_.call_connect, timeouts_.call_read));
    return false;
  };
  std::int64_t last_completed = -1;
  auto last_change = std::chrono::steady_clock::now();
  for (;;) {
    const platform::HttpResult result = http.Get(
        Aria2Request(TellStatusCall(endpoint, gid), timeouts_.call_connect, timeouts_.call_read));
    const std::optional<HandedFileStatus> status =
        result.ok() ? ReadFileStatus(result.response.body) : std::nullopt;
    if (!status) return false;  // aria2 has gone, or no longer knows the file
    if (status->state == HandedFileStatus::State::kComplete) {
      if (file.on_progress) file.on_progress(status->completed, status->total);
      return status->total < 0 || status->completed == status->total;
    }
    if (status->state == HandedFileStatus::State::kFailed) return false;
    const auto now = std::chrono::steady_clock::now();
    // Only a file being received can stall; one in aria2's queue waits for its turn.
    if (status->completed != last_completed || !status->active) {
      last_completed = status->completed;
      last_change = now;
    } else if (stall.count() > 0 && now - last_change > stall) {
      return give_up();
    }
    if (file.on_progress && !file.on_progress(status->completed, status->total)) {
      return give_up();  // the run stops
    }
    std::this_thread::sleep_for(timeouts_.follow_poll);
  }
}

void Aria2Manager::ShutDown() {
  // A connect attempt under way is one of the window's workers, stopped by its shutdown.
  if (aria2c_->RunningPid() != 0) {
    auto http = services_.http.Create();
    (void)http->Get(Aria2Request(ShutdownCall(aria2c_->endpoint()), timeouts_.probe_connect,
                                 timeouts_.probe_read));
  }
  aria2c_->Stop(timeouts_.shutdown_grace);
}

}  // namespace zarn
