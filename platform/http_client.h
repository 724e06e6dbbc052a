#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// ---- Types shared by the HTTP and the FTP client ----

struct HttpResponse;

// Why a transfer failed. kNone means it did not.
enum class TransferErrorKind {
  kNone,
  kInvalidRequest,     // malformed URL, scheme other than http/https/ftp, CR/LF in a header
  kResolve,            // host (or proxy) name not found
  kConnect,            // connection refused or not possible
  kTimeout,            // connect time-out, or no data for longer than the read time-out
  kTls,                // TLS handshake or certificate failure
  kProxy,              // the proxy refused or failed the request
  kLogin,              // FTP log-in refused
  kRemoteRefused,      // FTP: the server refused a command (no such file or folder, denied)
  kHttpStatus,         // HTTP: the server answered with a status of 400 or above
  kRedirectRefused,    // a redirect pointed to a scheme other than http, https or ftp
  kTooManyRedirects,   // more redirects than allowed
  kTooLarge,           // the body exceeded the cap on what is read into memory
  kAborted,            // the progress callback or the stop flag ended the transfer
  kTransfer,           // the connection broke or closed before the announced end of the body
  kFile,               // the target file could not be opened or written
  kDiskFull,           // the target file could not be written: no space (or quota) left
  kResumeUnsupported,  // the server cannot continue a transfer from an offset
  kOther,
};

// An error value: the kind and a readable reason (ASCII, for a status text or a log).
struct TransferError {
  TransferErrorKind kind = TransferErrorKind::kNone;
  std::string reason;

  explicit operator bool() const { return kind != TransferErrorKind::kNone; }
};

// Where a body goes when it is written into a file. The client writes exactly `path` (or `fd`)
// and no other file: no name is ever taken from the server or the URL. The caller builds `path`
// inside its target folder (names cleaned of separators and ".."). A symbolic link at `path` is
// refused. The file is opened (created when missing) before the request is sent, so after a
// failure it exists; what it holds changes only once the headers of a success status have come
// (an error status, a refused range or a failed connection leave it as it was), and from then on
// it holds what arrived before a failure.
struct FileTarget {
  std::filesystem::path path;
  // 0: write from the start (the file is cut to nothing once a success status comes).
  // > 0: continue an earlier transfer. The file must exist and hold at least `resume_from`
  // bytes; it is cut to `resume_from` bytes and the rest of the resource is written after them.
  std::int64_t resume_from = 0;
  // >= 0: an open descriptor of a regular file, written instead of opening `path` (the caller
  // made it, e.g. exclusively or below a folder it holds open). The client never closes it.
  int fd = -1;
  // >= 0: the most body bytes this transfer may write. A longer body ends the transfer with
  // kTooLarge once the limit is written; no byte beyond it reaches the file.
  std::int64_t max_bytes = -1;
};

// Where the body of a GetToChosenFile goes, decided once the headers of its success status
// have come (`headers`: status, headers, Content-Length): a target, or nullopt when the body is
// not wanted. Called on the thread that runs the transfer, inside the call, at most once.
using TargetChooser = std::function<std::optional<FileTarget>(const HttpResponse& headers)>;

// Progress of the body of one transfer: `so_far` bytes of this transfer (not counting a resume
// offset), `total` the bytes this transfer is expected to bring (-1 when unknown). Called on the
// thread that runs the transfer whenever bytes arrive. Returning false ends the transfer with
// kAborted.
using ProgressCallback = std::function<bool(std::int64_t so_far, std::int64_t total)>;

// ---- HTTP ----

struct HttpHeader {
  std::string name;
  std::string value;
};

// One request. Texts are bytes as they go on the wire (URLs percent-encoded ASCII).
struct HttpRequest {
  std::string url;  // http, https or ftp

  bool follow_redirects = true;
  int max_redirects = 10;
  // Called with the new absolute URL before each redirect is followed, on the thread that
  // makes the request (the client's worker), inside the call, between two exchanges.
  std::function<void(const std::string& new_url)> on_redirect;
  // Keeps the cookies the answers set for the redirects of this one request, and sends each
  // where it belongs, as a browser does within one load. None outlive the call.
  bool keep_cookies = false;

  // The read time-out fires when no data arrives for that long (waiting for the answer counts
  // too; checked about once a second); 0 = none. The connect time-out bounds each connection
  // set-up; 0 = the library's default of 300 s.
  std::chrono::milliseconds read_timeout{0};
  std::chrono::milliseconds connect_timeout{0};

  // An HTTP proxy; empty host = a direct connection (proxy variables of the environment are
  // never used: the caller decides).
  std::string proxy_host;
  int proxy_port = 0;

  std::string user_agent;  // empty: no User-Agent header
  std::string referer;     // empty: no Referer header
  std::vector<HttpHeader> extra_headers;
  bool http_1_0 = false;

  // > 0: ask for the bytes from this offset on ("Range: bytes=N-"). With a FileTarget the
  // target's resume_from is used instead.
  std::int64_t range_from = 0;

  // Cap on the body read into memory (GET into memory only). A larger body, announced or
  // received, ends the request with kTooLarge.
  std::size_t max_memory_body = 16 * 1024 * 1024;

  ProgressCallback on_progress;
  // When set, read often while the transfer runs (also while no data arrives); true ends the
  // transfer with kAborted. Owned by the caller; must outlive the call.
  const std::atomic<bool>* stop = nullptr;
};

// What came back. Filled as far as the exchange got, also on failure: the status and headers
// of an error status, the bytes already written into a file before the connection broke.
struct HttpResponse {
  long status = 0;                  // of the last HTTP response; 0 when none arrived (and for ftp)
  std::string effective_url;        // the URL of the last response, after redirects
  int http_version = 0;             // 10, 11, 20 … of the last response; 0 when unknown
  int redirects = 0;                // redirects followed
  std::vector<HttpHeader> headers;  // of the last response, in order
  // Absent when the response has none; for ftp the size the server gave.
  std::optional<std::int64_t> content_length;
  std::string content_type;     // empty when absent
  std::string last_modified;    // the header text, empty when absent
  std::string location;         // the Location header, empty when absent
  std::string body;             // GET into memory: the body
  std::int64_t body_bytes = 0;  // body bytes of this transfer (into memory or into the file)
  // Into a file: the offset at which this transfer's bytes start. Equal to resume_from when the
  // server honoured the range, 0 when it sent the whole resource instead (the file is then
  // rewritten from the start).
  std::int64_t file_offset = 0;
  // GetToChosenFile: the chooser did not want the body, and nothing was written.
  bool body_declined = false;

  // The value of the first header named `name` (letter case ignored), or nullopt.
  std::optional<std::string> Header(std::string_view name) const;
};

struct HttpResult {
  HttpResponse response;
  TransferError error;

  bool ok() const { return !error; }
};

// An HTTP client. One object per worker thread: only one thread may use an object, one request
// at a time, and the object may keep one connection (and its caches) open between requests to
// reuse it. The client owns its connection; it owns nothing the caller passes in beyond the
// call. Every failure comes back in HttpResult::error; nothing throws. A redirect is followed
// only to http, https or ftp. A status of 400 or above is a kHttpStatus error; a redirect that
// is not followed (follow_redirects off) is a success whose status and `location` tell it.
// Bodies of redirects and error statuses are never written into a file.
class HttpClient {
 public:
  virtual ~HttpClient() = default;

  // GET; the body into HttpResponse::body.
  virtual HttpResult Get(const HttpRequest& request) = 0;
  // GET; the body of a success status into `target` (see FileTarget).
  virtual HttpResult GetToFile(const HttpRequest& request, const FileTarget& target) = 0;
  // HEAD; status and headers only.
  virtual HttpResult Head(const HttpRequest& request) = 0;
  // GET whose target is chosen once the headers of its success status have come, so that one
  // request both tells a body's size and brings it. The target is opened then (its resume_from
  // must be 0; the request asks for no range). When `choose` declines, the transfer is a
  // success with body_declined: no byte is written, and the rest of the body is read and
  // dropped only when it is small enough to keep the connection for the next request.
  virtual HttpResult GetToChosenFile(const HttpRequest& request, const TargetChooser& choose) = 0;
};

// Makes HTTP clients, one per worker. Any thread may call Create; the caller owns the client.
class HttpClientFactory {
 public:
  virtual ~HttpClientFactory() = default;
  virtual std::unique_ptr<HttpClient> Create() = 0;
};

inline std::optional<std::string> HttpResponse::Header(std::string_view name) const {
  auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; };
  for (const auto& h : headers) {
    if (h.name.size() != name.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < name.size() && same; ++i) same = lower(h.name[i]) == lower(name[i]);
    if (same) return h.value;
  }
  return std::nullopt;
}

}  // namespace platform
