#pragma once

#include <httplib.h>

#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace test_support {

// An HTTP server on 127.0.0.1 with an ephemeral port for client tests, started by the
// constructor and stopped by the destructor. Besides the bodies a test registers with Serve
// (GET and HEAD, with Range answered by cpp-httplib), it has routes that misbehave on purpose:
//
//   /redirect?to=URL[&code=N]  answers N (302) with Location URL
//   /chain/K                   redirects K times (/chain/K-1 ... /chain/0, which says "end")
//   /loop                      redirects to itself
//   /stall                     waits before answering until ReleaseStalls (at most 20 s)
//   /stall-body                sends half of a 1000-byte body, then waits the same way
//   /cut                       announces 1000 bytes, sends 400 and closes (a lying length)
//   /cut-chunked               sends one chunk and closes without the last chunk
//   /short/N/M/NAME            announces M bytes, sends N of them and closes (also on a Range)
//   /stall-body/NAME           /stall-body under a file name
//   /norange/NAME              a registered body, chunked, always whole (ignores Range)
//   /badrange/NAME             answers a Range with 206 and a range that starts at 0
//   /echo                      a body listing the request's version and headers
//
// A request whose target is an absolute http URL (as a client sends it to a proxy) is served
// from the registered bodies by its path. Every request is logged. The log and the stall
// signal may be read from the test thread while the server threads write them.
class HttpTestServer {
 public:
  struct Logged {
    std::string method;
    std::string target;
    std::string version;
    std::multimap<std::string, std::string> headers;  // names as sent
    int remote_port = 0;                              // the client's end of the connection
    std::string Header(const std::string& name) const {
      for (const auto& [k, v] : headers) {
        if (EqualNoCase(k, name)) return v;
      }
      return {};
    }
  };

  HttpTestServer() {
    // Each answer goes out at once, not after the client's delayed acknowledgement.
    server_.set_tcp_nodelay(true);
    server_.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response&) {
      Logged entry{req.method, req.target, req.version, {}, req.remote_port};
      for (const auto& [k, v] : req.headers) entry.headers.emplace(k, v);
      std::lock_guard lock(mutex_);
      log_.push_back(std::move(entry));
      return httplib::Server::HandlerResponse::Unhandled;
    });
    server_.Get("/redirect", [](const httplib::Request& req, httplib::Response& res) {
      int code = req.has_param("code") ? std::stoi(req.get_param_value("code")) : 302;
      res.status = code;
      res.set_header("Location", req.get_param_value("to"));
      res.set_content("moved", "text/plain");
    });
    server_.Get(R"(/chain/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      int k = std::stoi(req.matches[1]);
      if (k == 0) {
        res.set_content("end", "text/plain");
        return;
      }
      res.status = 302;
      res.set_header("Location", "/chain/" + std::to_string(k - 1));
      res.set_content("moved", "text/plain");
    });
    server_.Get("/loop", [](const httplib::Request&, httplib::Response& res) {
      res.status = 302;
      res.set_header("Location", "/loop");
    });
    server_.Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
      Stall();
      res.set_content("late", "text/plain");
    });
    server_.Get("/stall-body", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content_provider(1000, "application/octet-stream",
                               [this](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                 if (offset == 0) {
                                   std::string half(500, 'h');
                                   sink.write(half.data(), half.size());
                                   return true;
                                 }
                                 Stall();
                                 std::string rest(1000 - offset, 'r');
                                 sink.write(rest.data(), rest.size());
                                 return true;
                               });
    });
    server_.Get("/cut", [](const httplib::Request&, httplib::Response& res) {
      res.set_content_provider(1000, "application/octet-stream",
                               [](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                 if (offset > 0) return false;  // close the connection
                                 std::string part(400, 'c');
                                 sink.write(part.data(), part.size());
                                 return true;
                               });
    });
    server_.Get(R"(/short/(\d+)/(\d+)/.+)", [](const httplib::Request& req,
                                               httplib::Response& res) {
      const std::size_t sent = std::stoul(req.matches[1]);
      res.set_content_provider(std::stoul(req.matches[2]), "application/octet-stream",
                               [sent](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                 if (offset >= sent) return false;  // close the connection
                                 std::string part(sent - offset, 's');
                                 sink.write(part.data(), part.size());
                                 return true;
                               });
    });
    server_.Get(R"(/stall-body/.+)", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content_provider(1000, "application/octet-stream",
                               [this](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                 if (offset == 0) {
                                   std::string half(500, 'h');
                                   sink.write(half.data(), half.size());
                                   return true;
                                 }
                                 Stall();
                                 return false;
                               });
    });
    server_.Get("/cut-chunked", [](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("text/plain",
                                       [](std::size_t offset, httplib::DataSink& sink) {
                                         if (offset > 0) return false;
                                         std::string part(300, 'k');
                                         sink.write(part.data(), part.size());
                                         return true;
                                       });
    });
    server_.Get(R"(/norange/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
      std::string body;
      if (!Find("/" + std::string(req.matches[1]), &body, nullptr)) {
        res.status = 404;
        return;
      }
      // cpp-httplib would answer a Range itself (with 206 and no Content-Range for a chunked
      // body); this route plays a server that does not know ranges.
      const_cast<httplib::Request&>(req).ranges.clear();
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
    server_.Get(R"(/badrange/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
      std::string body;
      if (!Find("/" + std::string(req.matches[1]), &body, nullptr)) {
        res.status = 404;
        return;
      }
      res.status = 206;
      res.set_header("Content-Range", "bytes 0-" + std::to_string(body.size() - 1) + "/" +
                                          std::to_string(body.size()));
      res.set_content(body, "application/octet-stream");
    });
    server_.Get("/echo", [](const httplib::Request& req, httplib::Response& res) {
      std::string text = "version=" + req.version + "\n";
      for (const auto& [k, v] : req.headers) text += k + "=" + v + "\n";
      res.set_content(text, "text/plain");
    });
    server_.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
      std::string path = req.path;
      if (path.rfind("http://", 0) == 0) {  // proxy form: serve the path of the URL
        std::size_t slash = path.find('/', 7);
        path = slash == std::string::npos ? "/" : path.substr(slash);
      }
      std::string body;
      Content content;
      if (!Find(path, &body, &content)) {
        res.status = 404;
        res.set_content("not found", "text/plain");
        return;
      }
      for (const auto& [k, v] : content.headers) res.set_header(k, v);
      res.set_content(body, content.type);
    });

    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!server_.is_running() && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::yield();
    }
  }

  ~HttpTestServer() {
    ReleaseStalls();
    server_.stop();
    thread_.join();
  }
  HttpTestServer(const HttpTestServer&) = delete;
  HttpTestServer& operator=(const HttpTestServer&) = delete;

  int port() const { return port_; }
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

  // Serves `body` at `path` with extra response headers (for example Last-Modified).
  void Serve(const std::string& path, std::string body, std::string type = "text/plain",
             std::multimap<std::string, std::string> headers = {}) {
    std::lock_guard lock(mutex_);
    content_[path] = {std::move(body), std::move(type), std::move(headers)};
  }

  // Waits until a request has reached a stall point; false after `timeout`.
  bool WaitForStall(std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
    std::unique_lock lock(mutex_);
    return cv_.wait_for(lock, timeout, [this] { return stalled_ > 0; });
  }
  // Lets every stalled request (and every later one) go on.
  void ReleaseStalls() {
    std::lock_guard lock(mutex_);
    released_ = true;
    cv_.notify_all();
  }

  std::vector<Logged> Log() const {
    std::lock_guard lock(mutex_);
    return log_;
  }
  // The last logged request for `target` (an empty entry when none).
  Logged Last(const std::string& target) const {
    std::lock_guard lock(mutex_);
    for (auto it = log_.rbegin(); it != log_.rend(); ++it) {
      if (it->target == target) return *it;
    }
    return {};
  }

 private:
  struct Content {
    std::string body;
    std::string type;
    std::multimap<std::string, std::string> headers;
  };

  static bool EqualNoCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (std::tolower(static_cast<unsigned char>(a[i])) !=
          std::tolower(static_cast<unsigned char>(b[i]))) {
        return false;
      }
    }
    return true;
  }

  bool Find(const std::string& path, std::string* body, Content* content) const {
    std::lock_guard lock(mutex_);
    auto it = content_.find(path);
    if (it == content_.end()) return false;
    *body = it->second.body;
    if (content != nullptr) *content = it->second;
    return true;
  }

  void Stall() {
    std::unique_lock lock(mutex_);
    ++stalled_;
    cv_.notify_all();
    cv_.wait_for(lock, std::chrono::seconds(20), [this] { return released_; });
  }

  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::condition_variable cv_;
  int stalled_ = 0;
  bool released_ = false;
  std::map<std::string, Content> content_;
  std::vector<Logged> log_;
};

}  // namespace test_support
