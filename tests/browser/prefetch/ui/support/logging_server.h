#pragma once

#include <httplib.h>

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace test_support {

// An HTTP or HTTPS server on 127.0.0.1 with an ephemeral port for the prefetch tests. It serves
// what the test registers (each answer forbids caching and may set a cookie) and logs every
// request with its user agent and cookies, so that a test tells the prefetch threads' requests from
// the web engine's. HTTPS takes a certificate and key file. Started by the constructor, stopped by
// the destructor; the log may be read while the server threads write it.
class LoggingServer {
 public:
  struct Logged {
    std::string path;
    std::string user_agent;
    std::string cookie;  // the Cookie header sent
  };

  LoggingServer() : server_(std::make_unique<httplib::Server>()), scheme_("http") { Start(); }
  LoggingServer(const std::filesystem::path& certificate, const std::filesystem::path& key)
      : server_(std::make_unique<httplib::SSLServer>(certificate.c_str(), key.c_str())),
        scheme_("https") {
    Start();
  }
  ~LoggingServer() {
    server_->stop();
    thread_.join();
  }
  LoggingServer(const LoggingServer&) = delete;
  LoggingServer& operator=(const LoggingServer&) = delete;

  void Serve(const std::string& path, std::string body, std::string type = "text/html",
             std::string cookie = {}) {
    std::lock_guard lock(mutex_);
    content_[path] = {std::move(body), std::move(type), std::move(cookie), {}};
  }
  // Answers `path` with a redirect to `location`.
  void Redirect(const std::string& path, std::string location) {
    std::lock_guard lock(mutex_);
    content_[path] = {{}, {}, {}, std::move(location)};
  }
  std::string Url(const std::string& path) const {
    return scheme_ + "://127.0.0.1:" + std::to_string(port_) + path;
  }
  std::vector<Logged> Log() const {
    std::lock_guard lock(mutex_);
    return log_;
  }
  // The requests for `path` whose user agent contains `agent_part`.
  int Count(const std::string& path, const std::string& agent_part) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (const Logged& entry : log_) {
      n += entry.path == path && entry.user_agent.find(agent_part) != std::string::npos;
    }
    return n;
  }

 private:
  struct Content {
    std::string body;
    std::string type;
    std::string cookie;
    std::string location;
  };

  void Start() {
    server_->Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex_);
      log_.push_back(
          {req.path, req.get_header_value("User-Agent"), req.get_header_value("Cookie")});
      const auto it = content_.find(req.path);
      if (it == content_.end()) {
        res.status = 404;
        res.set_content("<html><title>404</title></html>", "text/html");
        return;
      }
      res.set_header("Cache-Control", "no-store");
      if (!it->second.location.empty()) {
        res.set_redirect(it->second.location);
        return;
      }
      if (!it->second.cookie.empty()) res.set_header("Set-Cookie", it->second.cookie);
      res.set_content(it->second.body, it->second.type.c_str());
    });
    server_->set_keep_alive_max_count(1);
    port_ = server_->bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) std::this_thread::yield();
  }

  std::unique_ptr<httplib::Server> server_;
  std::string scheme_;
  int port_ = 0;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::map<std::string, Content> content_;
  std::vector<Logged> log_;
};

}  // namespace test_support
