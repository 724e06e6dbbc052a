#include "crawler/companion/aria2_manager.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <system_error>

#include "common/codeset.h"
#include "common/file_io.h"
#include "common/sj.h"
#include "crawler/crawl/run_keyword.h"
#include "crawler/shell/window_texts.h"

namespace zarn {
namespace {

constexpr int kMessagePanel = 5;
// aria2c comes up within a few hundred milliseconds; past this it is taken as failed.
constexpr int kStartWaitMs = 5000;
constexpr int kStartPollMs = 50;
constexpr auto kProbeConnect = std::chrono::milliseconds(2000);
constexpr auto kProbeRead = std::chrono::milliseconds(3000);
// An aria2c of our own answers at once on loopback, or it has not come up yet.
constexpr auto kStartedProbeRead = std::chrono::milliseconds(500);
constexpr auto kAddConnect = std::chrono::milliseconds(3000);
constexpr auto kAddRead = std::chrono::milliseconds(10000);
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
  return VersionAnswer(http->Get(Rpc(GetVersionCall(endpoint), kProbeConnect, read)));
}

void Aria2Manager::SetConnected(bool connected) {
  checked_ = false;
  if (!connected) return;  // released; an aria2c zarn started goes on with its downloads
  Aria2Endpoint endpoint = Endpoint();
  if (aria2c_ && aria2c_->Running()) {
    std::lock_guard lock(mutex_);
    endpoint.secret = endpoint_.secret;
  }
  const std::optional<Aria2Answer> answer = Probe(endpoint, kProbeRead);
  // From here the box stays checked whatever the answer: a manager that does not take the
  // files makes them "Error" rows, as a failed transfer would.
  if (answer == Aria2Answer::kDone) {
    Use(endpoint);
    checked_ = true;
    Say(common::Sj("aria2 に接続しました"));
    return;
  }
  if (answer) {
    checked_ = true;
    Say(*answer == Aria2Answer::kRefused
            ? common::Sj("aria2 が秘密鍵を受け付けません（zarn.ini の [aria2] Secret）")
            : common::Sj("aria2 の応答が読めません（zarn.ini の [aria2] Endpoint）"));
    return;
  }
  const HostPort place = HttpHostPort(endpoint.url);
  if (!IsLoopbackHost(place.host)) {
    checked_ = true;
    Say(common::Sj("aria2 に接続できません（zarn.ini の [aria2] Endpoint）"));
    return;
  }
  const auto program = services_.processes.FindProgram("aria2c");
  if (!program) {
    Uncheck(common::Sj("aria2c がインストールされていません（aria2 パッケージが必要です）"));
    return;
  }
  aria2c_.reset();
  checked_ = true;
  if (auto secret = StartAria2(endpoint)) {
    Use({endpoint.url, *secret});
    Say(common::Sj("aria2c を起動して接続しました"));
  } else {
    Say(common::Sj("aria2c を起動できませんでした"));
  }
}

std::optional<std::string> Aria2Manager::StartAria2(const Aria2Endpoint& endpoint) {
  const auto program = services_.processes.FindProgram("aria2c");
  const HostPort place = HttpHostPort(endpoint.url);
  const std::filesystem::path folder = MakePrivateFolder();
  if (!program || folder.empty()) return std::nullopt;
  // The secret goes in a settings file only this user can read; a command line is visible
  // to every user of the machine.
  const std::string secret = RandomSecret();
  const std::filesystem::path settings_file = folder / "aria2.conf";
  std::optional<std::string> started;
  if (common::WriteFileAtomic(settings_file, "rpc-secret=" + secret + "\n",
                              common::FileAccess::kOwnerOnly)) {
    const std::string download =
        common::PathFromCp932(services_.window.settings().download_folder).string();
    aria2c_ = services_.processes.Start(
        *program,
        {"--conf-path=" + settings_file.string(), "--enable-rpc=true", "--rpc-listen-all=false",
         "--rpc-listen-port=" + std::to_string(place.port), "--dir=" + download,
         "--stop-with-process=" + std::to_string(::getpid()), "--daemon=false", "--quiet=true",
         "--file-allocation=none", "--auto-file-renaming=false", "--allow-overwrite=false"});
    const Aria2Endpoint own{endpoint.url, secret};
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartWaitMs);
    while (aria2c_ && aria2c_->Running() && std::chrono::steady_clock::now() < deadline) {
      if (Probe(own, kStartedProbeRead) == Aria2Answer::kDone) {
        started = secret;
        break;
      }
      services_.ui.Pause(kStartPollMs);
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
  // Until a run names its folder, files go into the download folder itself.
  if (folder_.empty()) folder_ = services_.window.settings().download_folder;
}

void Aria2Manager::NewFolder(const std::string& keyword) {
  services_.clipboard.SetText(keyword);
  std::lock_guard lock(mutex_);
  folder_ = services_.window.settings().download_folder + FolderKeywordOf(DisplayKeyword(keyword));
}

bool Aria2Manager::AddUrl(platform::HttpClient& http, const HandedFile& file) {
  Aria2Endpoint endpoint;
  std::string folder;
  {
    std::lock_guard lock(mutex_);
    endpoint = endpoint_;
    folder = folder_;
  }
  const platform::HttpResult result =
      http.Get(Rpc(AddUriCall(endpoint, file.url, folder, file.file_name), kAddConnect, kAddRead));
  return result.ok() && ReadAria2Answer(result.response.body) == Aria2Answer::kDone;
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
    http->Get(Rpc(ShutdownCall(own), kProbeConnect, kProbeRead));
  }
  aria2c_->Stop(std::chrono::milliseconds(2000));
  aria2c_.reset();
}

}  // namespace zarn
