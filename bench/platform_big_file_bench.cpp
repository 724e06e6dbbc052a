// One large file over loopback into a file on disk: zarn's HTTP client against the curl and
// wget2 programs on the same server (a sender thread with sendfile, so the server is never the
// bottleneck). Each benchmark's time per iteration is one whole file; the target is zarn's
// client at no more than 1.1 times curl's time. BIG_FILE_MIB sets the size (default 1024).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <spawn.h>
#include <sys/sendfile.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/curl_http_client.h"

// Times the download of one generated file from a server thread in this process, through the
// client class and through two spawned programs. The first benchmark to run builds the shared
// Setup, source file first and then its server, and both last until the process exits. Each
// iteration fetches a copy into the same folder, where Received checks its size and deletes it.
// That check, and the start of the curl or wget2 process, fall inside the measured time.
extern char** environ;

namespace {

// Serves one file to every GET on a loopback port until it is destroyed.
class FileServer {
 public:
  explicit FileServer(std::filesystem::path file) : file_(std::move(file)) {
    size_ = static_cast<off_t>(std::filesystem::file_size(file_));
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(listener_, 16);
    // The port was left at zero, so the kernel picked a free one; it has to be read back before
    // Url() can name it.
    socklen_t length = sizeof addr;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &length);
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  ~FileServer() {
    // Set before the shutdown, which wakes a blocked accept(): Serve then finds the flag when it
    // tests its loop again, and the join can finish.
    ending_ = true;
    ::shutdown(listener_, SHUT_RDWR);
    ::close(listener_);
    thread_.join();
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/big.bin"; }

 private:
  void Serve() {
    while (!ending_) {
      const int peer = ::accept(listener_, nullptr, nullptr);
      if (peer < 0) continue;
      std::string request;
      char buffer[4096];
      while (request.find("\r\n\r\n") == std::string::npos) {
        const ssize_t got = ::read(peer, buffer, sizeof buffer);
        if (got <= 0) break;
        request.append(buffer, static_cast<std::size_t>(got));
      }
      const std::string head =
          "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n"
          "Content-Length: " +
          std::to_string(size_) + "\r\nConnection: close\r\n\r\n";
      ::write(peer, head.data(), head.size());
      // Any other method, such as HEAD, gets the headers alone.
      if (request.starts_with("GET ")) {
        const int in = ::open(file_.c_str(), O_RDONLY);
        off_t offset = 0;
        // One sendfile call may move less than asked (Linux stops short of 2 GiB), so it repeats
        // from the offset the kernel advanced. A peer that hangs up ends the loop.
        while (offset<size_&& ::sendfile(peer, in, &offset, size_ - offset)> 0) {
        }
        ::close(in);
      }
      ::close(peer);
    }
  }
  std::filesystem::path file_;
  off_t size_ = 0;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> ending_{false};
  std::thread thread_;
};

struct Setup {
  Setup() {
    folder =
        std::filesystem::temp_directory_path() / ("big_file_bench_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const char* mib = std::getenv("BIG_FILE_MIB");
    // Mebibytes to bytes: the default 1024 << 20 is 1,073,741,824. The result is always a multiple
    // of the 1 MiB block, so the write loop below ends exactly on it.
    bytes = static_cast<std::int64_t>(mib ? std::atoll(mib) : 1024) << 20;
    const auto source = folder / "big.bin";
    // Random-looking bytes in the page cache; a sparse file would be read as zero pages.
    std::vector<char> block(1 << 20);
    // Keeps the low byte of the shifted product: i = 1 gives 2654435761 >> 13 = 324027, stored as
    // 0xBB.
    for (std::size_t i = 0; i < block.size(); ++i)
      block[i] = static_cast<char>(i * 2654435761u >> 13);
    const int out = ::open(source.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    for (std::int64_t done = 0; done < bytes; done += static_cast<std::int64_t>(block.size())) {
      // Stamps the block's number, modulo 256, so that neighbouring blocks differ.
      block[0] = static_cast<char>(done >> 20);
      ::write(out, block.data(), block.size());
    }
    ::close(out);
    // Comes after the last write because FileServer takes the file's size once, in its
    // constructor.
    server = std::make_unique<FileServer>(source);
  }
  ~Setup() {
    // Joins the serving thread before its file is deleted.
    server.reset();
    std::filesystem::remove_all(folder);
  }
  std::filesystem::path folder;
  std::int64_t bytes = 0;
  std::unique_ptr<FileServer> server;
};

Setup& TheSetup() {
  static Setup setup;
  return setup;
}

void Received(benchmark::State& state, const std::filesystem::path& target) {
  std::error_code error;
  // A missing file makes file_size return the largest uintmax_t instead of throwing, so it fails
  // this comparison like a short one.
  if (std::filesystem::file_size(target, error) != static_cast<std::uintmax_t>(TheSetup().bytes)) {
    state.SkipWithError("the file did not arrive whole");
  }
  std::filesystem::remove(target, error);
}

void BM_ZarnHttpClient(benchmark::State& state) {
  Setup& setup = TheSetup();
  const auto target = setup.folder / "zarn.out";
  platform::CurlHttpClient client;
  platform::HttpRequest request;
  request.url = setup.server->Url();
  request.read_timeout = std::chrono::seconds(30);
  for (auto _ : state) {
    const platform::HttpResult result = client.GetToFile(request, {target, 0});
    if (!result.ok()) state.SkipWithError(result.error.reason.c_str());
    Received(state, target);
  }
  state.SetBytesProcessed(state.iterations() * setup.bytes);
}

void RunProgram(benchmark::State& state, std::vector<std::string> args,
                const std::filesystem::path& target) {
  // These pointers lead into the strings of args, which is taken by value and must stay unchanged
  // while argv is in use.
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (auto _ : state) {
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
      state.SkipWithError("the program could not be started");
      break;
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("the program failed");
    Received(state, target);
  }
  state.SetBytesProcessed(state.iterations() * TheSetup().bytes);
}

void BM_CurlProgram(benchmark::State& state) {
  Setup& setup = TheSetup();
  const auto target = setup.folder / "curl.out";
  RunProgram(state, {"curl", "-s", "-o", target.string(), setup.server->Url()}, target);
}

void BM_Wget2Program(benchmark::State& state) {
  Setup& setup = TheSetup();
  const auto target = setup.folder / "wget2.out";
  RunProgram(state, {"wget2", "-q", "-O", target.string(), setup.server->Url()}, target);
}

// Real time is needed because the work of the spawned programs and the server thread is not in the
// benchmark thread's CPU time. Five fixed iterations move 5 GiB per benchmark at the default size.
BENCHMARK(BM_CurlProgram)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_ZarnHttpClient)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_Wget2Program)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
