// The probe's HEAD requests against loopback servers over HTTP and over HTTPS (a TLS server
// with a test certificate), through the libcurl client the program uses.
#include <gtest/gtest.h>
#include <httplib.h>

#include <memory>
#include <thread>

#include "browser/harvest/page_probe.h"
#include "platform/core/curl_http_client.h"
#include "support/scoped_time_zone.h"
#include "support/temp_dir.h"
#include "support/test_certificate.h"

namespace vorlane {
namespace {

// The routes of one server: a dated page, a page without length, a redirect and a 404.
void AddRoutes(httplib::Server& server) {
  // 23:30 GMT on 2 December is 08:30 on the 3rd in the test's time zone, so the expected
  // 2026/12/03 shows that the probe reports the local date.
  server.Get("/live.html", [](const httplib::Request&, httplib::Response& res) {
    res.set_header("Last-Modified", "Wed, 02 Dec 2026 23:30:00 GMT");
    res.set_content(std::string(321, 'x'), "text/html");
  });
  // A chunked answer carries no Content-Length, which the probe reports as size -1.
  server.Get("/nolength.html", [](const httplib::Request&, httplib::Response& res) {
    res.set_chunked_content_provider("text/html", [](std::size_t, httplib::DataSink& sink) {
      sink.done();
      return true;
    });
  });
  server.Get("/moved.html", [](const httplib::Request&, httplib::Response& res) {
    res.set_redirect("/live.html");
  });
}

// Runs a server on its own thread for as long as the object lives. The port is bound before the
// thread starts, so port() is known at once, and the constructor waits until the server runs, so a
// probe cannot come too early.
class Running {
 public:
  explicit Running(std::unique_ptr<httplib::Server> server) : server_(std::move(server)) {
    AddRoutes(*server_);
    port_ = server_->bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) std::this_thread::yield();
  }
  ~Running() {
    // Stopping makes listen_after_bind return; without it the join would wait forever.
    server_->stop();
    thread_.join();
  }
  int port() const { return port_; }

 private:
  std::unique_ptr<httplib::Server> server_;
  int port_ = 0;
  std::thread thread_;
};

TEST(PageProbeLoopbackTest, ProbesOverHttpAndHttps) {
  // In this notation "JST-9" means nine hours ahead of UTC.
  const testing_support::ScopedTimeZone tokyo("JST-9");
  testing_support::TempDir dir;
  const test_support::TestCertificate certificate(dir.path());
  Running plain(std::make_unique<httplib::Server>());
  Running secure(
      std::make_unique<httplib::SSLServer>(certificate.cert.c_str(), certificate.key.c_str()));
  // This factory is given the test certificate to trust, so the HTTPS round can pass.
  platform::CurlHttpClientFactory clients(certificate.cert);
  for (const auto& [scheme, port] :
       {std::pair{"http", plain.port()}, std::pair{"https", secure.port()}}) {
    const std::string base = std::string(scheme) + "://127.0.0.1:" + std::to_string(port);
    struct Case {
      const char* path;
      ProbeResult result;
    };
    // The redirect counts as "NON" although its target answers "OK": the probe judges the address
    // itself and does not follow it.
    const Case cases[] = {
        {"/live.html", {"OK", "2026/12/03", 321}},
        {"/nolength.html", {"OK", "-", -1}},
        {"/moved.html", {"NON", "-", 0}},
        {"/missing.html", {"NON", "-", 0}},
    };
    for (const Case& c : cases) {
      ASSERT_TRUE(IsWebAddress(base + c.path));
      const std::unique_ptr<platform::HttpClient> client = clients.Create();
      EXPECT_EQ(ProbeUrl(*client, base + c.path, {}, nullptr), c.result) << base << c.path;
    }
  }
  // A server whose certificate no authority vouches for is not reached.
  platform::CurlHttpClientFactory system_trust;
  const std::unique_ptr<platform::HttpClient> client = system_trust.Create();
  EXPECT_EQ(ProbeUrl(*client, "https://127.0.0.1:" + std::to_string(secure.port()) + "/live.html",
                     {}, nullptr)
                .status,
            "NON");
}

}  // namespace
}  // namespace vorlane
