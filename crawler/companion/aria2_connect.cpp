#include "crawler/companion/aria2_connect.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <system_error>
#include <utility>
#include <vector>

#include "common/file_io.h"
#include "common/sj.h"

namespace zarn {
namespace {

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

// One attempt's steps; lives on the worker's stack.
class Attempt {
 public:
  Attempt(const Aria2ConnectRequest& request, Aria2Child& child, Aria2ConnectServices services,
          const platform::StopToken& stop)
      : request_(request),
        timeouts_(request.timeouts),
        child_(child),
        services_(services),
        stop_(stop),
        http_(services.http.Create()) {}

  Aria2ConnectOutcome Run();

 private:
  enum class Identity { kSilent, kNotAria2, kAria2 };

  platform::HttpRequest Rpc(const std::string& url, std::chrono::milliseconds read) const {
    platform::HttpRequest rpc = Aria2Request(url, timeouts_.probe_connect, read);
    rpc.stop = stop_.Flag();
    return rpc;
  }
  // What listens at `url`, told from its method list (asked without any secret).
  Identity Identify(const std::string& url);
  // What the endpoint answers to aria2.getVersion; nullopt when nothing answers.
  std::optional<Aria2Answer> Probe(const Aria2Endpoint& endpoint, std::chrono::milliseconds read);
  // The aria2c started earlier, when it still answers as the listener of its port.
  bool OwnAnswers();
  // Whether every listener of the configured loopback port is this user's.
  bool ListensAsThisUser(int port) const;
  // The secret sent to an endpoint known to be aria2's.
  Aria2ConnectOutcome AskVersion(const Aria2Endpoint& endpoint);
  // Starts `program` (aria2c) on a free loopback port; its endpoint with the secret it was
  // given, or nullopt.
  std::optional<Aria2Endpoint> StartAria2(const std::filesystem::path& program);

  const Aria2ConnectRequest& request_;
  const Aria2Timeouts& timeouts_;
  Aria2Child& child_;
  Aria2ConnectServices services_;
  const platform::StopToken& stop_;
  std::unique_ptr<platform::HttpClient> http_;
};

std::optional<Aria2Answer> Attempt::Probe(const Aria2Endpoint& endpoint,
                                          std::chrono::milliseconds read) {
  const platform::HttpResult result = http_->Get(Rpc(GetVersionCall(endpoint), read));
  std::optional<Aria2Answer> answer = VersionAnswer(result);
  // A result that is not aria2's version is no aria2.
  if (answer == Aria2Answer::kDone && !IsAria2Version(result.response.body)) {
    answer = Aria2Answer::kFailed;
  }
  return answer;
}

Attempt::Identity Attempt::Identify(const std::string& url) {
  const platform::HttpResult result =
      http_->Get(Rpc(ListMethodsCall(url), timeouts_.identify_read));
  if (!result.ok() && result.error.kind != platform::TransferErrorKind::kHttpStatus) {
    return Identity::kSilent;
  }
  return result.ok() && ListsAria2Methods(result.response.body) ? Identity::kAria2
                                                                : Identity::kNotAria2;
}

bool Attempt::OwnAnswers() {
  const int pid = child_.RunningPid();
  if (pid == 0) return false;
  const Aria2Endpoint own = child_.endpoint();
  return services_.ports.ListenersHeldBy(HttpHostPort(own.url).port, pid) &&
         Probe(own, timeouts_.started_probe_read) == Aria2Answer::kDone;
}

bool Attempt::ListensAsThisUser(int port) const {
  const std::vector<unsigned> owners = services_.ports.ListenerOwners(port);
  const unsigned me = services_.ports.OwnUser();
  return !owners.empty() &&
         std::all_of(owners.begin(), owners.end(), [me](unsigned owner) { return owner == me; });
}

Aria2ConnectOutcome Attempt::Run() {
  if (child_.RunningPid() != 0) {
    if (OwnAnswers()) return {child_.endpoint(), common::Sj("aria2 に接続しました")};
    child_.Stop(timeouts_.stop_grace);
  }
  const Aria2Endpoint& endpoint = request_.configured;
  const HostPort place = HttpHostPort(endpoint.url);
  const bool loopback = IsLoopbackHost(place.host);
  switch (Identify(endpoint.url)) {
    case Identity::kNotAria2:
      return {std::nullopt,
              common::Sj("aria2 の応答が読めません。aria2 ではないため秘密鍵もファイルも送りま"
                         "せん（zarn.ini の [aria2] Endpoint）")};
    case Identity::kAria2:
      // On loopback any user of the machine may listen on a port: the secret goes only to a
      // listener of this user.
      if (loopback && !ListensAsThisUser(place.port)) {
        return {std::nullopt,
                common::Sj("aria2 の待ち受けが別のユーザーのものです。秘密鍵もファイルも送りませ"
                           "ん（zarn.ini の [aria2] Endpoint）")};
      }
      return AskVersion(endpoint);
    case Identity::kSilent:
      break;
  }
  if (stop_.StopRequested()) return {};
  if (!loopback) {
    return {std::nullopt, common::Sj("aria2 に接続できません（zarn.ini の [aria2] Endpoint）")};
  }
  const std::optional<std::filesystem::path> program = services_.processes.FindProgram("aria2c");
  if (!program) {
    return {std::nullopt,
            common::Sj("aria2c がインストールされていません（aria2 パッケージが必要です）"), true};
  }
  if (auto own = StartAria2(*program)) return {*own, common::Sj("aria2c を起動して接続しました")};
  return {std::nullopt, common::Sj("aria2c を起動できませんでした")};
}

Aria2ConnectOutcome Attempt::AskVersion(const Aria2Endpoint& endpoint) {
  const std::optional<Aria2Answer> answer = Probe(endpoint, timeouts_.probe_read);
  if (answer == Aria2Answer::kDone) return {endpoint, common::Sj("aria2 に接続しました")};
  if (answer == Aria2Answer::kRefused) {
    return {std::nullopt,
            common::Sj("aria2 が秘密鍵を受け付けません（zarn.ini の [aria2] Secret）")};
  }
  return {std::nullopt, common::Sj("aria2 の応答が読めません（zarn.ini の [aria2] Endpoint）")};
}

std::optional<Aria2Endpoint> Attempt::StartAria2(const std::filesystem::path& program) {
  // A port of its own: whatever listens on the configured one is not this aria2c.
  const int port = services_.ports.FreePort();
  if (port <= 0) return std::nullopt;
  const std::filesystem::path folder = MakePrivateFolder();
  if (folder.empty()) return std::nullopt;
  // The secret goes in a settings file only this user can read; a command line is visible
  // to every user of the machine.
  const Aria2Endpoint own{"http://127.0.0.1:" + std::to_string(port) + "/jsonrpc", RandomSecret()};
  const std::filesystem::path settings_file = folder / "aria2.conf";
  std::optional<Aria2Endpoint> started;
  if (common::WriteFileAtomic(settings_file, "rpc-secret=" + own.secret + "\n",
                              common::FileAccess::kOwnerOnly)) {
    const std::string download = common::PathFromCp932(request_.download_folder).string();
    child_.Replace(
        services_.processes.Start(
            program,
            {"--conf-path=" + settings_file.string(), "--enable-rpc=true", "--rpc-listen-all=false",
             "--rpc-listen-port=" + std::to_string(port), "--dir=" + download,
             "--stop-with-process=" + std::to_string(::getpid()), "--daemon=false", "--quiet=true",
             "--file-allocation=none", "--auto-file-renaming=false", "--allow-overwrite=false",
             // Every chain's file at once, as zarn's own downloads run.
             "--max-concurrent-downloads=15"}),
        own);
    const auto deadline = std::chrono::steady_clock::now() + timeouts_.start_wait;
    for (int pid = child_.RunningPid(); pid != 0 && std::chrono::steady_clock::now() < deadline;
         pid = child_.RunningPid()) {
      // The secret goes out only once the port's every listener is this child.
      if (services_.ports.ListenersHeldBy(port, pid) &&
          Probe(own, timeouts_.started_probe_read) == Aria2Answer::kDone) {
        started = own;
        break;
      }
      if (!stop_.WaitUnlessStopped(timeouts_.start_poll)) break;
    }
    if (!started) child_.Stop(timeouts_.stop_grace);
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return started;
}

}  // namespace

platform::HttpRequest Aria2Request(const std::string& call_url, std::chrono::milliseconds connect,
                                   std::chrono::milliseconds read) {
  platform::HttpRequest request;
  request.url = call_url;
  request.follow_redirects = false;
  request.connect_timeout = connect;
  request.read_timeout = read;
  request.max_memory_body = kReplyCap;
  return request;
}

int Aria2Child::RunningPid() {
  std::lock_guard lock(mutex_);
  return process_ && process_->Running() ? process_->Pid() : 0;
}

Aria2Endpoint Aria2Child::endpoint() const {
  std::lock_guard lock(mutex_);
  return endpoint_;
}

void Aria2Child::Replace(std::unique_ptr<platform::ChildProcess> process, Aria2Endpoint endpoint) {
  std::unique_ptr<platform::ChildProcess> old;
  {
    std::lock_guard lock(mutex_);
    old = std::exchange(process_, std::move(process));
    endpoint_ = std::move(endpoint);
  }
}

void Aria2Child::Stop(std::chrono::milliseconds grace) {
  std::unique_ptr<platform::ChildProcess> process;
  {
    std::lock_guard lock(mutex_);
    process = std::move(process_);
  }
  if (process) process->Stop(grace);
}

const platform::ChildProcess* Aria2Child::process() const {
  std::lock_guard lock(mutex_);
  return process_.get();
}

Aria2ConnectOutcome ConnectToAria2(const Aria2ConnectRequest& request, Aria2Child& child,
                                   Aria2ConnectServices services, const platform::StopToken& stop) {
  return Attempt(request, child, services, stop).Run();
}

}  // namespace zarn
