/*
 * Prepares curl handles for requests, watches running transfers and turns curl's results into
 * TransferError. A request starts with EasyHandle::Fresh, which clears the options of the request
 * before, so SetCommonOptions and TransferWatch::Install have to follow it each time. While the
 * transfer runs, curl calls OnProgress, which ends it on a stop request or too long a silence and
 * keeps the reason in the watch. ErrorFromCurl sees only curl's code, so that reason has to be
 * read from aborted().
 */
#include "platform/core/curl_common.h"

#include <cstring>
#include <utility>

#include "common/url.h"
#include "platform/core/curl_share.h"

namespace platform::curl_detail {

void EnsureGlobalInit() {
  // A function-local static is initialised exactly once, and other threads wait for it.
  static const CURLcode init = curl_global_init(CURL_GLOBAL_DEFAULT);
  (void)init;
}

EasyHandle::~EasyHandle() {
  if (handle_ != nullptr && share_ != nullptr) {
    // A handle whose cookie engine ran carries no cookie to the next client, and is not kept
    // (the engine, once started, would go on keeping the next client's cookies).
    if (!cookie_engine_) {
      // The reset also drops pointers set as options, such as the error buffer and the watch,
      // which may die with this client while the handle lives on in the share.
      curl_easy_reset(handle_);
      share_->LeaveHandle(std::exchange(handle_, nullptr), std::move(origin_));
      return;
    }
  }
  Close();
}

// `origin` picks a handle only while none is held; later calls keep the same handle and just note
// the new origin, under which the destructor leaves it.
CURL* EasyHandle::Fresh(const std::string& origin) {
  EnsureGlobalInit();
  if (handle_ == nullptr) {
    if (share_ != nullptr) handle_ = share_->TakeHandle(origin);
    if (handle_ == nullptr) handle_ = curl_easy_init();
  }
  if (handle_ != nullptr) curl_easy_reset(handle_);
  origin_ = origin;
  return handle_;
}

void EasyHandle::Close() {
  if (handle_ != nullptr) curl_easy_cleanup(handle_);
  handle_ = nullptr;
}

// With proxy host "p" and port 8080 the result is "proxy p:8080" whatever the URL, since all such
// requests connect to the same place.
std::string ConnectionOrigin(std::string_view url, const std::string& proxy_host, int proxy_port) {
  if (!proxy_host.empty()) return "proxy " + proxy_host + ":" + std::to_string(proxy_port);
  std::string origin = common::UrlOrigin(url);
  return origin.empty() ? std::string(url) : origin;
}

HeaderList::~HeaderList() {
  if (list_ != nullptr) curl_slist_free_all(list_);
}

void HeaderList::Append(const std::string& line) {
  // curl_slist_append returns null on failure and leaves the old list intact; assigning that null
  // to list_ would leak the lines gathered so far.
  curl_slist* next = curl_slist_append(list_, line.c_str());
  if (next != nullptr) list_ = next;
}

TransferWatch::TransferWatch(std::chrono::milliseconds read_timeout, const std::atomic<bool>* stop)
    : read_timeout_(read_timeout), stop_(stop), last_activity_(std::chrono::steady_clock::now()) {}

void TransferWatch::Touch() { last_activity_ = std::chrono::steady_clock::now(); }

void TransferWatch::Abort(TransferErrorKind kind, std::string reason) {
  if (!aborted_) aborted_ = TransferError{kind, std::move(reason)};
}

// curl keeps `this`, so the watch must stay at its address until the transfer ends. Progress calls
// come only with CURLOPT_NOPROGRESS at 0.
void TransferWatch::Install(CURL* curl) {
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &TransferWatch::OnProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
}

// A non-zero return makes curl end the transfer with CURLE_ABORTED_BY_CALLBACK. A reason already
// recorded is checked first, then the stop flag, then the time-out.
int TransferWatch::OnProgress(void* self, curl_off_t /*dltotal*/, curl_off_t dlnow,
                              curl_off_t /*ultotal*/, curl_off_t ulnow) {
  auto* watch = static_cast<TransferWatch*>(self);
  if (watch->aborted_) return 1;
  if (watch->stop_ != nullptr && watch->stop_->load()) {
    watch->Abort(TransferErrorKind::kAborted, "stopped");
    return 1;
  }
  // Any change in either counter counts as activity, uploads included, even a counter that falls
  // back to 0.
  if (dlnow != watch->last_dlnow_ || ulnow != watch->last_ulnow_) {
    watch->last_dlnow_ = dlnow;
    watch->last_ulnow_ = ulnow;
    watch->Touch();
  }
  // A limit of 0 turns the check off. With 30000 ms, a silence of exactly 30000 ms still passes;
  // only a longer one aborts.
  if (watch->read_timeout_.count() > 0 &&
      std::chrono::steady_clock::now() - watch->last_activity_ > watch->read_timeout_) {
    watch->Abort(TransferErrorKind::kTimeout,
                 "no data for " + std::to_string(watch->read_timeout_.count()) + " ms");
    return 1;
  }
  return 0;
}

TransferError ErrorFromCurl(CURLcode code, const char* error_buffer) {
  using K = TransferErrorKind;
  if (code == CURLE_OK) return {};
  K kind = K::kOther;
  switch (code) {
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
    case CURLE_BAD_FUNCTION_ARGUMENT:
      kind = K::kInvalidRequest;
      break;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
      kind = K::kResolve;
      break;
    case CURLE_COULDNT_CONNECT:
    case CURLE_FTP_ACCEPT_FAILED:
    case CURLE_FTP_CANT_GET_HOST:
    case CURLE_FTP_WEIRD_PASV_REPLY:
    case CURLE_FTP_WEIRD_227_FORMAT:
    case CURLE_FTP_PORT_FAILED:
      kind = K::kConnect;
      break;
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_FTP_ACCEPT_TIMEOUT:
      kind = K::kTimeout;
      break;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
      kind = K::kTls;
      break;
    case CURLE_PROXY:
      kind = K::kProxy;
      break;
    case CURLE_LOGIN_DENIED:
      kind = K::kLogin;
      break;
    case CURLE_REMOTE_ACCESS_DENIED:
    case CURLE_REMOTE_FILE_NOT_FOUND:
    case CURLE_QUOTE_ERROR:
    case CURLE_FTP_COULDNT_RETR_FILE:
    case CURLE_FTP_COULDNT_SET_TYPE:
      kind = K::kRemoteRefused;
      break;
    case CURLE_HTTP_RETURNED_ERROR:
      kind = K::kHttpStatus;
      break;
    case CURLE_TOO_MANY_REDIRECTS:
      kind = K::kTooManyRedirects;
      break;
    case CURLE_FILESIZE_EXCEEDED:
      kind = K::kTooLarge;
      break;
    // A read time-out raised by TransferWatch arrives here too and becomes kAborted; only the
    // watch tells it apart.
    case CURLE_ABORTED_BY_CALLBACK:
      kind = K::kAborted;
      break;
    case CURLE_PARTIAL_FILE:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
    case CURLE_BAD_CONTENT_ENCODING:
      kind = K::kTransfer;
      break;
    case CURLE_WRITE_ERROR:
      kind = K::kFile;
      break;
    case CURLE_FTP_COULDNT_USE_REST:
    case CURLE_RANGE_ERROR:
      kind = K::kResumeUnsupported;
      break;
    default:
      break;
  }
  // SetCommonOptions empties the buffer beforehand, so a non-empty one holds text from this
  // transfer.
  std::string reason = (error_buffer != nullptr && error_buffer[0] != '\0')
                           ? error_buffer
                           : curl_easy_strerror(code);
  return {kind, std::move(reason)};
}

bool IsAllowedScheme(std::string_view url) {
  std::size_t colon = url.find(':');
  if (colon == std::string_view::npos || url.substr(colon, 3) != "://") return false;
  std::string scheme(url.substr(0, colon));
  for (char& c : scheme) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  return scheme == "http" || scheme == "https" || scheme == "ftp";
}

bool HasLineBreak(std::string_view text) {
  // The explicit length 3 keeps the NUL in the search set; a plain literal would end before it.
  return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

void SetCommonOptions(CURL* curl, const char* protocols, char* error_buffer,
                      std::chrono::milliseconds connect_timeout) {
  error_buffer[0] = '\0';
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, protocols);
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https,ftp");
  // curl hands a redirect response back instead of following it.
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error_buffer);
  // An empty proxy also keeps curl from reading proxy variables of the environment.
  curl_easy_setopt(curl, CURLOPT_PROXY, "");
  // Zero or less leaves curl's own connect time-out in force.
  if (connect_timeout.count() > 0) {
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(connect_timeout.count()));
  }
}

// Call it after Fresh, whose reset would undo the size.
void UseFileReceiveBuffer(CURL* curl) {
  constexpr long kFileReceiveBuffer = 256 * 1024;
  curl_easy_setopt(curl, CURLOPT_BUFFERSIZE, kFileReceiveBuffer);
}

}  // namespace platform::curl_detail
