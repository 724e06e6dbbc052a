#pragma once

#include <curl/curl.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "platform/http_client.h"

// Pieces shared by the curl HTTP and FTP clients. Everything here is used by one thread at a
// time: the thread that owns the client the piece belongs to.
namespace platform::curl_detail {

class CurlShare;

// Initialises libcurl once per process, safely from any thread (curl_global_init itself is not
// thread-safe). Every curl client calls it before its first curl call.
void EnsureGlobalInit();

// One easy handle, created on first use and kept so that its connection is reused. With a
// share, the handle is taken from those other clients of the share left (one whose
// connection leads to the first request's origin when there is one) and left there again at
// the end, connections open.
class EasyHandle {
 public:
  EasyHandle() = default;
  explicit EasyHandle(CurlShare* share) : share_(share) {}
  ~EasyHandle();
  EasyHandle(const EasyHandle&) = delete;
  EasyHandle& operator=(const EasyHandle&) = delete;

  // The handle with every option back at its default (connections and caches are kept) for a
  // request to `origin` (where the connection goes: scheme, host and port, or the proxy);
  // nullptr when curl cannot make one.
  CURL* Fresh(const std::string& origin = {});
  // Closes the handle and its connections.
  void Close();

  // The handle's cookie engine was started: it keeps cookies until they are cleared.
  void set_cookie_engine() { cookie_engine_ = true; }

 private:
  CurlShare* share_ = nullptr;
  CURL* handle_ = nullptr;
  std::string origin_;  // of the last request
  bool cookie_engine_ = false;
};

// The origin a request's connection goes to, for EasyHandle::Fresh: the proxy when one is
// set, otherwise the origin of an http or https `url` (common::UrlOrigin), or the whole
// address of any other.
std::string ConnectionOrigin(std::string_view url, const std::string& proxy_host, int proxy_port);

// Owns a curl_slist.
class HeaderList {
 public:
  HeaderList() = default;
  ~HeaderList();
  HeaderList(const HeaderList&) = delete;
  HeaderList& operator=(const HeaderList&) = delete;
  void Append(const std::string& line);
  curl_slist* get() const { return list_; }

 private:
  curl_slist* list_ = nullptr;
};

// Has file bodies read in 256 KiB pieces instead of curl's 16 KiB, so a large file costs a
// sixteenth of the reads and writes (a 1 GiB loopback file took half again as long as the curl
// program with the default).
void UseFileReceiveBuffer(CURL* curl);

// Watches one transfer: the stop flag, the read time-out (time without any data) and the
// reason a callback ended the transfer. Plugged into curl's progress callback.
class TransferWatch {
 public:
  TransferWatch(std::chrono::milliseconds read_timeout, const std::atomic<bool>* stop);

  // Data arrived (header line or body bytes).
  void Touch();
  // Records why the transfer is being ended by us; the first reason wins.
  void Abort(TransferErrorKind kind, std::string reason);
  const std::optional<TransferError>& aborted() const { return aborted_; }

  // Sets CURLOPT_XFERINFOFUNCTION and CURLOPT_NOPROGRESS on `curl` for this watch.
  void Install(CURL* curl);

 private:
  static int OnProgress(void* self, curl_off_t dltotal, curl_off_t dlnow, curl_off_t ultotal,
                        curl_off_t ulnow);

  std::chrono::milliseconds read_timeout_;
  const std::atomic<bool>* stop_;
  std::chrono::steady_clock::time_point last_activity_;
  curl_off_t last_dlnow_ = 0;
  curl_off_t last_ulnow_ = 0;
  std::optional<TransferError> aborted_;
};

// The error for a curl result code, with the text of curl's error buffer when it has one.
TransferError ErrorFromCurl(CURLcode code, const char* error_buffer);

// True for "http", "https" and "ftp" (letter case ignored), the only schemes requests and
// redirects may use.
bool IsAllowedScheme(std::string_view url);

// True when `text` holds a CR, an LF or a NUL byte (which would split a request line or header).
bool HasLineBreak(std::string_view text);

// Options every transfer gets: no signals, allowed protocols for the request and for
// redirects, the error buffer, no proxy unless one is set later, the connect time-out.
void SetCommonOptions(CURL* curl, const char* protocols, char* error_buffer,
                      std::chrono::milliseconds connect_timeout);

}  // namespace platform::curl_detail
