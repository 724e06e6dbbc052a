#include "crawler/companion/aria2_manager.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <random>
#include <system_error>
#include <thread>
#include <vector>

#include "common/codeset.h"
#include "common/file_io.h"
#include "common/sj.h"
#include "crawler/crawl/run_keyword.h"
#include "crawler/shell/window_texts.h"

namespace zarn {
namespace {

constexpr int kMessagePanel = 5;
constexpr std::size_t kReplyCap = 64 * 1024;

std::string RandomSecret() {
  std::random_device device;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string secret;
  for (int i = 0; i < 32; ++i) secret += kHex[device() & 15];
  return secret;
}

// A folder only this user can read, for aria2c's settings file.
std::filesystem::path MakePrivateFolder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::string base = runtime && *runtime ? runtime : "/tmp";
  std::string pattern = base + "/zarn-aria2-XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) return {};
  return pattern;
}

platform::HttpRequest Rpc(const std::string& url, std::chrono::milliseconds connect,
                          std::chrono::milliseconds read) {
  platform::HttpRequest request;
  request.url = url;
  request.follow_redirects = false;
  request.connect_timeout = connect;
  request.read_timeout = read;
  request.max_memory_body = kReplyCap;
  return request;
}

// The answer to aria2.getVersion; nullopt when nothing answered at all. aria2 answers an RPC
// error with status 400 (its body is not kept), and the only error this call can meet is a
// refused secret.
std::optional<Aria2Answer> VersionAnswer(const platform::HttpResult& result) {
  if (result.ok()) return ReadAria2Answer(result.response.body);
  if (result.error.kind != platform::TransferErrorKind::kHttpStatus) return std::nullopt;
  const bool rpc_error = result.response.status == 400 &&
                         result.response.content_type.starts_with("application/json-rpc");
  return rpc_error ? Aria2Answer::kRefused : Aria2Answer::kFailed;
}

}  // namespace

Aria2Manager::Aria2Manager(Aria2Services services) : services_(services) {}

Aria2Manager::~Aria2Manager() { ShutDown(); }

Aria2Endpoint Aria2Manager::Endpoint() const {
  const Aria2Setting& setting = services_.window.settings().aria2;
  return {setting.endpoint, setting.secret};
}

void Aria2Manager::Say(const std::string& message) {
  services_.window.SetStatusPanel(kMessagePanel, message);
}

void Aria2Manager::Uncheck(const std::string& message) {
  checked_ = false;
  services_.window.values().download_manager = false;
  services_.window.Changed(ShellChange::kAll);
  Say(message);
}

std::optional<Aria2Answer> Aria2Manager::Probe(const Aria2Endpoint& endpoint,
                                               std::chrono::milliseconds read) {
  auto http = services_.http.Create();
  const platform::HttpResult result =
      http->Get(Rpc(GetVersionCall(endpoint), services_.timeouts.probe_connect, read));
  std::optional<Aria2Answer> answer = VersionAnswer(result);
  // A result that is not aria2's version is no aria2.
  if (answer == Aria2Answer::kDone && !IsAria2Version(result.response.body)) {
    answer = Aria2Answer::kFailed;
  }
  return answer;
}

Aria2Manager::Identity Aria2Manager::Identify(const std::string& url) {
  auto http = services_.http.Create();
  const platform::HttpResult result = http->Get(
      Rpc(ListMethodsCall(url), services_.timeouts.probe_connect, services_.timeouts.probe_read));
  if (!result.ok() && result.error.kind != platform::TransferErrorKind::kHttpStatus) {
    return Identity::kSilent;
  }
  return result.ok() && ListsAria2Methods(result.response.body) ? Identity::kAria2
                                                                : Identity::kNotAria2;
}

void Aria2Manager::SetConnected(bool connected) {
  checked_ = false;
  {
    std::lock_guard lock(mutex_);
    usable_ = false;
  }
  if (!connected) return;  // released; an aria2c zarn started goes on with its downloads
  checked_ = true;
  // From here the box stays checked whatever the answer: a manager that does not take the
  // files makes them "Error" rows, as a failed transfer would.
  if (aria2c_ && aria2c_->Running()) {
    Aria2Endpoint own;
    {
      std::lock_guard lock(mutex_);
      own = endpoint_;
    }
    const int port = HttpHostPort(own.url).port;
    if (services_.ports.ListenersHeldBy(port, aria2c_->Pid()) &&
        Probe(own, services_.timeouts.started_probe_read) == Aria2Answer::kDone) {
      Use(own);
      Say(common::Sj("aria2 に接続しました"));
      return;
    }
    aria2c_->Stop(std::chrono::milliseconds(1000));
    aria2c_.reset();
  }
  const Aria2Endpoint endpoint = Endpoint();
  const HostPort place = HttpHostPort(endpoint.url);
  const bool loopback = IsLoopbackHost(place.host);
  const Identity identity = Identify(endpoint.url);
  if (identity == Identity::kNotAria2) {
    Say(common::Sj(
        "aria2 の応答が読めません。aria2 ではないため秘密鍵もファイルも送りません（zarn.ini の "
        "[aria2] Endpoint）"));
    return;
  }
  if (identity == Identity::kAria2) {
    // On loopback any user of the machine may listen on a port: the secret goes only to a
    // listener of this user.
    if (loopback) {
      const std::vector<unsigned> owners = services_.ports.ListenerOwners(place.port);
      const unsigned me = services_.ports.OwnUser();
      if (owners.empty() ||
          std::any_of(owners.begin(), owners.end(), [me](unsigned owner) { return owner != me; })) {
        Say(
            common::Sj("aria2 の待ち受けが別のユーザーのものです。秘密鍵もファイルも送りません"
                       "（zarn.ini の [aria2] Endpoint）"));
        return;
      }
    }
    const std::optional<Aria2Answer> answer = Probe(endpoint, services_.timeouts.probe_read);
    if (answer == Aria2Answer::kDone) {
      Use(endpoint);
      Say(common::Sj("aria2 に接続しました"));
    } else if (answer == Aria2Answer::kRefused) {
      Say(common::Sj("aria2 が秘密鍵を受け付けません（zarn.ini の [aria2] Secret）"));
    } else {
      Say(common::Sj("aria2 の応答が読めません（zarn.ini の [aria2] Endpoint）"));
    }
    return;
  }
  if (!loopback) {
    Say(common::Sj("aria2 に接続できません（zarn.ini の [aria2] Endpoint）"));
    return;
  }
  if (!services_.processes.FindProgram("aria2c")) {
    Uncheck(common::Sj("aria2c がインストールされていません（aria2 パッケージが必要です）"));
    return;
  }
  if (auto own = StartAria2()) {
    Use(*own);
    Say(common::Sj("aria2c を起動して接続しました"));
  } else {
    Say(common::Sj("aria2c を起動できませんでした"));
  }
}

std::optional<Aria2Endpoint> Aria2Manager::StartAria2() {
  const auto program = services_.processes.FindProgram("aria2c");
  // A port of its own: whatever listens on the configured one is not this aria2c.
  const int port = services_.ports.FreePort();
  const std::filesystem::path folder = MakePrivateFolder();
  if (!program || folder.empty() || port <= 0) {
    if (!folder.empty()) {
      std::error_code ignored;
      std::filesystem::remove_all(folder, ignored);
    }
    return std::nullopt;
  }
  // The secret goes in a settings file only this user can read; a command line is visible
  // to every user of the machine.
  const Aria2Endpoint own{"http://127.0.0.1:" + std::to_string(port) + "/jsonrpc", RandomSecret()};
  const std::filesystem::path settings_file = folder / "aria2.conf";
  std::optional<Aria2Endpoint> started;
  if (common::WriteFileAtomic(settings_file, "rpc-secret=" + own.secret + "\n",
                              common::FileAccess::kOwnerOnly)) {
    const std::string download =
        common::PathFromCp932(services_.window.settings().download_folder).string();
    aria2c_ = services_.processes.Start(
        *program,
        {"--conf-path=" + settings_file.string(), "--enable-rpc=true", "--rpc-listen-all=false",
         "--rpc-listen-port=" + std::to_string(port), "--dir=" + download,
         "--stop-with-process=" + std::to_string(::getpid()), "--daemon=false", "--quiet=true",
         "--file-allocation=none", "--auto-file-renaming=false", "--allow-overwrite=false",
         // Every chain's file at once, as zarn's own downloads run.
         "--max-concurrent-downloads=15"});
    const auto deadline = std::chrono::steady_clock::now() + services_.timeouts.start_wait;
    while (aria2c_ && aria2c_->Running() && std::chrono::steady_clock::now() < deadline) {
      // The secret goes out only once the port's every listener is this child.
      if (services_.ports.ListenersHeldBy(port, aria2c_->Pid()) &&
          Probe(own, services_.timeouts.started_probe_read) == Aria2Answer::kDone) {
        started = own;
        break;
      }
      services_.ui.Pause(static_cast<int>(services_.timeouts.start_poll.count()));
    }
    if (!started && aria2c_) {
      aria2c_->Stop(std::chrono::milliseconds(1000));
      aria2c_.reset();
    }
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return started;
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

bool Aria2Manager::AddUrl(platform::HttpClient& http, const HandedFile& file) {
  Aria2Endpoint endpoint;
  std::string folder;
  {
    std::lock_guard lock(mutex_);
    if (!usable_) return false;
    endpoint = endpoint_;
    folder = folder_;
  }
  const platform::HttpResult result =
      http.Get(Rpc(AddUriCall(endpoint, file.url, folder, file.file_name),
                   services_.timeouts.call_connect, services_.timeouts.call_read));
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
    http.Get(Rpc(ForceRemoveCall(endpoint, gid), services_.timeouts.call_connect,
                 services_.timeouts.call_read));
    return false;
  };
  std::int64_t last_completed = -1;
  auto last_change = std::chrono::steady_clock::now();
  for (;;) {
    const platform::HttpResult result =
        http.Get(Rpc(TellStatusCall(endpoint, gid), services_.timeouts.call_connect,
                     services_.timeouts.call_read));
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
    std::this_thread::sleep_for(services_.timeouts.follow_poll);
  }
}

void Aria2Manager::ShutDown() {
  if (!aria2c_) return;
  if (aria2c_->Running()) {
    Aria2Endpoint own;
    {
      std::lock_guard lock(mutex_);
      own = endpoint_;
    }
    auto http = services_.http.Create();
    http->Get(
        Rpc(ShutdownCall(own), services_.timeouts.probe_connect, services_.timeouts.probe_read));
  }
  aria2c_->Stop(std::chrono::milliseconds(2000));
  aria2c_.reset();
}

}  // namespace zarn
