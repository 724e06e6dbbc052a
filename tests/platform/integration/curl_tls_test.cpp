// The HTTP client over TLS against real servers: HTTP/2 where the server offers it (nghttpd),
// and TLS sessions shared by the clients of one factory (openssl's s_server, which tells each
// client whether its session was new or resumed): every client after the first resumes the
// first one's session, as a run's chains do on an https site.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/curl_http_client.h"
#include "platform/core/proc_loopback_ports.h"
#include "platform/integration/support/loopback_ports.h"
#include "support/temp_dir.h"
#include "support/test_certificate.h"

namespace platform {
namespace {

using namespace std::chrono_literals;

// openssl s_server -www on a free loopback port: it answers every request with a status page
// that starts with "New," or "Reused," for the TLS session of that connection.
class TlsStatusServer {
 public:
  explicit TlsStatusServer(const test_support::TestCertificate& certificate) {
    int out[2];
    if (::pipe(out) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(out[1], STDOUT_FILENO);
      ::dup2(out[1], STDERR_FILENO);
      ::close(out[0]);
      ::execlp("openssl", "openssl", "s_server", "-www", "-accept", "127.0.0.1:0", "-cert",
               certificate.cert.c_str(), "-key", certificate.key.c_str(), nullptr);
      ::_exit(127);
    }
    ::close(out[1]);
    output_ = ::fdopen(out[0], "r");
    char line[256];
    while (output_ != nullptr && std::fgets(line, sizeof line, output_) != nullptr) {
      const std::string text(line);
      const std::size_t colon = text.rfind(':');
      if (text.rfind("ACCEPT ", 0) == 0 && colon != std::string::npos) {
        port_ = std::stoi(text.substr(colon + 1));
        break;
      }
    }
  }
  ~TlsStatusServer() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
    if (output_ != nullptr) std::fclose(output_);
  }
  std::string Url() const { return "https://127.0.0.1:" + std::to_string(port_) + "/"; }
  int port() const { return port_; }

 private:
  pid_t pid_ = -1;
  FILE* output_ = nullptr;
  int port_ = 0;
};

// Waits up to ten seconds until every listener on `port` is process `pid`. The port was free
// when it was picked, but a server of another test may have taken it first; nothing else is
// connected to.
bool WaitForListener(int port, pid_t pid) {
  const ProcLoopbackPorts ports;
  for (int i = 0; i < 200; ++i) {
    if (ports.ListenersHeldBy(port, pid)) return true;
    std::this_thread::sleep_for(50ms);
  }
  return false;
}

// "New" or "Reused": how the server saw the session of one client's request.
std::string SessionSeen(HttpClient& client, const std::string& url) {
  HttpRequest request;
  request.url = url;
  request.read_timeout = 10s;
  const HttpResult result = client.Get(request);
  EXPECT_FALSE(result.error) << result.error.reason;
  const std::string& body = result.response.body;
  const std::size_t at =
      body.find("New,") != std::string::npos ? body.find("New,") : body.find("Reused,");
  if (at == std::string::npos) return "unknown";
  return body.substr(at, body.find(',', at) - at);
}

TEST(CurlTlsTest, ClientsOfOneFactoryResumeTheFirstSession) {
  testing_support::TempDir dir;
  const test_support::TestCertificate certificate(dir.path());
  TlsStatusServer server(certificate);
  ASSERT_NE(server.port(), 0) << "openssl s_server did not start";

  CurlHttpClientFactory shared(certificate.cert);
  std::unique_ptr<HttpClient> first = shared.Create();
  EXPECT_EQ(SessionSeen(*first, server.Url()), "New");
  // Each client has its own connection, on its own thread as chains do. They run one after
  // another: handshakes that offer one TLS 1.3 ticket at the same moment are now and then
  // answered with a new session (a few in a hundred under load), which
  // costs that chain a full handshake and nothing else.
  std::vector<std::string> seen(3);
  for (std::string& s : seen) {
    std::thread chain([&] {
      std::unique_ptr<HttpClient> client = shared.Create();
      s = SessionSeen(*client, server.Url());
    });
    chain.join();
  }
  for (const std::string& s : seen) EXPECT_EQ(s, "Reused");

  // Clients of another factory know nothing of those sessions.
  CurlHttpClientFactory other(certificate.cert);
  std::unique_ptr<HttpClient> stranger = other.Create();
  EXPECT_EQ(SessionSeen(*stranger, server.Url()), "New");
}

TEST(CurlTlsTest, SpeaksHttp2WhereTheServerOffersIt) {
  testing_support::TempDir dir;
  const test_support::TestCertificate certificate(dir.path());
  std::filesystem::create_directories(dir.path() / "docs");
  { std::ofstream(dir.path() / "docs" / "page.html") << "<html>h2</html>"; }
  const int port = test_support::FreeLoopbackPort();
  const pid_t server = ::fork();
  if (server == 0) {
    const std::string docs = "--htdocs=" + (dir.path() / "docs").string();
    const std::string port_text = std::to_string(port);
    ::execlp("nghttpd", "nghttpd", "--address=127.0.0.1", docs.c_str(), port_text.c_str(),
             certificate.key.c_str(), certificate.cert.c_str(), nullptr);
    ::_exit(127);
  }
  ASSERT_TRUE(WaitForListener(port, server)) << "nghttpd did not start on a port of its own";
  CurlHttpClientFactory factory(certificate.cert);
  std::unique_ptr<HttpClient> client = factory.Create();
  HttpRequest request;
  request.url = "https://127.0.0.1:" + std::to_string(port) + "/page.html";
  request.read_timeout = 10s;
  const HttpResult result = client->Get(request);
  EXPECT_FALSE(result.error) << result.error.reason;
  EXPECT_EQ(result.response.status, 200);
  EXPECT_EQ(result.response.body, "<html>h2</html>");
  EXPECT_EQ(result.response.http_version, 20);
  ::kill(server, SIGTERM);
  ::waitpid(server, nullptr, 0);
}

}  // namespace
}  // namespace platform
