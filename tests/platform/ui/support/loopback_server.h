#pragma once

#include <httplib.h>

#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace test_support {

// An HTTP server on 127.0.0.1 with an ephemeral port for web-view tests. It serves what the
// test registers (to GET and POST alike), forbids caching so that every load reaches it, and
// logs the path of every request. Started by the constructor, stopped by the destructor; the log
// may be read from the test thread while the server thread writes it.
class LoopbackServer {
 public:
  LoopbackServer() {
    // A form's POST is answered as a GET of its address.
    const auto answer = [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex_);
      log_.push_back(req.path);
      targets_.push_back(req.target);
      auto it = content_.find(req.path);
      if (it == content_.end()) {
        res.status = 404;
        res.set_content("<html><head><title>404</title></head><body>none</body></html>",
                        "text/html");
        return;
      }
      res.set_header("Cache-Control", "no-store");
      res.set_content(it->second.body, it->second.type.c_str());
    };
    server_.Get(".*", answer);
    server_.Post(".*", answer);
    // One request per connection, so that stopping never waits on an idle keep-alive.
    server_.set_keep_alive_max_count(1);
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::yield();
  }
  ~LoopbackServer() {
    server_.stop();
    thread_.join();
  }
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  void Serve(const std::string& path, std::string body, std::string type = "text/html") {
    std::lock_guard lock(mutex_);
    content_[path] = {std::move(body), std::move(type)};
  }
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  int Count(const std::string& path) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (const auto& p : log_) n += p == path ? 1 : 0;
    return n;
  }
  std::vector<std::string> Log() const {
    std::lock_guard lock(mutex_);
    return log_;
  }
  // The request targets as they were sent: path and query, still percent-encoded.
  std::vector<std::string> Targets() const {
    std::lock_guard lock(mutex_);
    return targets_;
  }

 private:
  struct Content {
    std::string body;
    std::string type;
  };
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::map<std::string, Content> content_;
  std::vector<std::string> log_;
  std::vector<std::string> targets_;
};

// A 1x1 GIF for image requests.
inline std::string TinyGif() {
  static const unsigned char kGif[] = {
      0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x80, 0x00, 0x00, 0xff, 0xff,
      0xff, 0x00, 0x00, 0x00, 0x21, 0xf9, 0x04, 0x01, 0x00, 0x00, 0x00, 0x00, 0x2c, 0x00, 0x00,
      0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3b};
  return std::string(reinterpret_cast<const char*>(kGif), sizeof(kGif));
}

// A page at `path` with an image "/img.gif" and a script that requests "/ran" when it runs, so
// that the server's log tells whether images load and scripts run.
inline void ServeImageAndScriptPage(LoopbackServer& server, const std::string& path) {
  server.Serve("/img.gif", TinyGif(), "image/gif");
  server.Serve("/ran", "ok", "text/plain");
  server.Serve(path,
               "<html><head><title>M</title></head><body><img src='/img.gif'><a href='/z'>z</a>"
               "<script>fetch('/ran');</script></body></html>");
}

}  // namespace test_support
