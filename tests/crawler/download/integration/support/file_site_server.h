#pragma once

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace test_support {

// An HTTP server on 127.0.0.1 (ephemeral port) serving files for download tests, started by
// the constructor and stopped by the destructor. Every route keeps the file's name as its last
// path segment, so a download worker sees the file's extension:
//
//   /f/NAME             a body registered with Put (HEAD gives its length); NAME.html is a page
//   /moved/NAME         302 to /f/NAME
//   /status/CODE/NAME   answers CODE
//   /cut/NAME           announces the registered length, sends half of it and closes
//   /grow/NAME          HEAD tells the registered length; GET sends 500 bytes more
//   /stall/NAME         says nothing until ReleaseStalls (at most 20 s), then the body
//   /once-cut/NAME      the first GET as /cut/NAME, every later one as /f/NAME
//   /slow/NAME          until ReleaseStalls: half of the body, then silence (at most 20 s) and
//                       the connection dropped; after it as /f/NAME
//   /norange/NAME       the whole body with 200, whatever Range asks
//   /busy/NAME          the first request 429 with "Retry-After: 1", every later one as /f/NAME
//   /named/NAME         as /f/NAME with the Content-Disposition registered as NAME#disposition
//   /trickle/NAME       as /f/NAME, over a slow link: 4,000 bytes every few milliseconds
//   /robots.txt         the body registered as "robots.txt" (404 when none is)
//
// /f/ answers a Range request with 206 and the bytes from the offset (416 beyond the end).
// Every request is logged (method, target, Referer, User-Agent, Range). Thread-safe.
class FileSiteServer {
 public:
  struct Logged {
    std::string method;
    std::string target;
    std::string referer;
    std::string user_agent;
    std::string range;
  };

  FileSiteServer() {
    server_.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response&) {
      std::lock_guard lock(mutex_);
      log_.push_back({req.method, req.target, req.get_header_value("Referer"),
                      req.get_header_value("User-Agent"), req.get_header_value("Range")});
      cv_.notify_all();
      return httplib::Server::HandlerResponse::Unhandled;
    });
    server_.Get(R"(/f/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
      std::string body;
      if (!Find(req.matches[1], &body)) {
        res.status = 404;
        return;
      }
      const std::string name = req.matches[1];
      const bool page = name.size() > 5 && name.compare(name.size() - 5, 5, ".html") == 0;
      res.set_content(body, page ? "text/html" : "application/octet-stream");
    });
    server_.Get("/robots.txt", [this](const httplib::Request&, httplib::Response& res) {
      std::string body;
      if (!Find("robots.txt", &body)) {
        res.status = 404;
        return;
      }
      res.set_content(body, "text/plain");
    });
    server_.Get(R"(/moved/(.+))", [](const httplib::Request& req, httplib::Response& res) {
      res.status = 302;
      res.set_header("Location", "/f/" + std::string(req.matches[1]));
    });
    server_.Get(R"(/status/(\d+)/(.+))", [](const httplib::Request& req, httplib::Response& res) {
      res.status = std::stoi(req.matches[1]);
      res.set_content("status", "text/plain");
    });
    server_.Get(R"(/cut/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
      std::string body;
      Find(req.matches[1], &body);
      HalfThenDrop(res, std::move(body));
    });
    server_.Get(R"(/once-cut/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
      std::string body;
      if (!Find(req.matches[1], &body)) {
        res.status = 404;
        return;
      }
      bool first = false;
      if (req.method != "HEAD") {
        std::lock_guard lock(mutex_);
        first = cut_once_.insert(req.matches[1]).second;
      }
      if (!first) {
        res.set_content(body, "application/octet-stream");
        return;
      }
      res.status = 200;
      HalfThenDrop(res, std::move(body));
    });
    server_.Get(R"(/slow/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
      std::string body;
      if (!Find(req.matches[1], &body)) {
        res.status = 404;
        return;
      }
      bool released = false;
      {
        std::lock_guard lock(mutex_);
        released = released_;
      }
      if (released || req.method == "HEAD") {
        res.set_content(body, "application/octet-stream");
        return;
      }
      res.status = 200;
      const std::size_t half = body.size() / 2;
      res.set_content_provider(
          body.size(), "application/octet-stream",
          [this, body, half](std::size_t offset, std::size_t, httplib::DataSink& sink) {
            if (offset < half) {
              sink.write(body.data() + offset, half - offset);
              return true;
            }
            std::unique_lock lock(mutex_);
            cv_.wait_for(lock, std::chrono::seconds(20), [this] { return released_; });
            return false;
          });
    });
    server_.Get(R"(/norange/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
      std::string body;
      if (!Find(req.matches[1], &body)) {
        res.status = 404;
        return;
      }
      // A provider of unknown length with its status set is never cut to a range.
      res.status = 200;
      res.set_chunked_content_provider("application/octet-stream",
                                       [body](std::size_t offset, httplib::DataSink& sink) {
                                         if (offset < body.size()) {
                                           sink.write(body.data() + offset, body.size() - offset);
                                         } else {
                                           sink.done();
                                         }
                                         return true;
                                       });
    });
    server_.Get(R"(/trickle/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
      std::string body;
      if (!Find(req.matches[1], &body)) {
        res.status = 404;
        return;
      }
      const std::size_t size = body.size();
      res.set_content_provider(
          size, "application/octet-stream",
          [body = std::move(body)](std::size_t offset, std::size_t length,
                                   httplib::DataSink& sink) {
            const std::size_t n =
                std::min<std::size_t>(std::min<std::size_t>(length, 4000), body.size() - offset);
            std::this_thread::sleep_for(std::chrono::milliseconds(3));  // the slow link
            sink.write(body.data() + offset, n);
            return true;
          });
    });
    server_.Get(R"(/busy/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
      std::string body;
      if (!Find(req.matches[1], &body)) {
        res.status = 404;
        return;
      }
      {
        std::lock_guard lock(mutex_);
        if (busy_once_.insert(req.matches[1]).second) {
          res.status = 429;
          res.set_header("Retry-After", "1");
          res.set_content("busy", "text/plain");
          return;
        }
      }
      res.set_content(body, "application/octet-stream");
    });
    server_.Get(R"(/named/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
      std::string body;
      if (!Find(req.matches[1], &body)) {
        res.status = 404;
        return;
      }
      std::string disposition;
      Find(std::string(req.matches[1]) + "#disposition", &disposition);
      res.set_header("Content-Disposition", disposition);
      res.set_content(body, "application/octet-stream");
    });
    server_.Get(R"(/grow/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
      std::string body;
      Find(req.matches[1], &body);
      if (req.method != "HEAD") body += std::string(500, 'g');
      res.set_content(body, "application/octet-stream");
    });
    server_.Get(R"(/stall/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
      {
        std::unique_lock lock(mutex_);
        cv_.wait_for(lock, std::chrono::seconds(20), [this] { return released_; });
      }
      std::string body;
      Find(req.matches[1], &body);
      res.set_content(body, "application/octet-stream");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!server_.is_running() && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));  // start-up poll, bounded
    }
  }

  ~FileSiteServer() {
    ReleaseStalls();
    server_.stop();
    if (thread_.joinable()) thread_.join();
  }
  FileSiteServer(const FileSiteServer&) = delete;
  FileSiteServer& operator=(const FileSiteServer&) = delete;

  int port() const { return port_; }
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  void Put(const std::string& name, std::string body) {
    std::lock_guard lock(mutex_);
    files_[name] = std::move(body);
  }
  void ReleaseStalls() {
    std::lock_guard lock(mutex_);
    released_ = true;
    cv_.notify_all();
  }
  std::vector<Logged> Log() const {
    std::lock_guard lock(mutex_);
    return log_;
  }
  // Waits until a request for `target` has arrived; false after `timeout`.
  bool WaitForRequest(const std::string& target, std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    return cv_.wait_for(lock, timeout, [&] {
      for (const Logged& entry : log_) {
        if (entry.target == target) return true;
      }
      return false;
    });
  }

 private:
  // Announces the whole body, sends its first half and drops the connection.
  static void HalfThenDrop(httplib::Response& res, std::string body) {
    const std::size_t half = body.size() / 2;
    const std::size_t size = body.size();
    res.set_content_provider(
        size, "application/octet-stream",
        [body = std::move(body), half](std::size_t offset, std::size_t, httplib::DataSink& sink) {
          if (offset >= half) return false;  // drop the connection
          sink.write(body.data() + offset, half - offset);
          return true;
        });
  }

  bool Find(const std::string& name, std::string* body) const {
    std::lock_guard lock(mutex_);
    const auto it = files_.find(name);
    if (it == files_.end()) return false;
    *body = it->second;
    return true;
  }

  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::condition_variable cv_;
  bool released_ = false;
  std::map<std::string, std::string> files_;
  std::set<std::string> cut_once_;
  std::set<std::string> busy_once_;
  std::vector<Logged> log_;
};

}  // namespace test_support
