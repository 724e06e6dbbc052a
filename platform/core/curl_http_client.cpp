#include "platform/core/curl_http_client.h"

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "common/wire_address.h"
#include "platform/core/curl_file_sink.h"

namespace platform {
namespace {

using curl_detail::FileSink;
using curl_detail::TransferWatch;
using K = TransferErrorKind;

// Also strips the line end that curl leaves on a header line, so the blank line that closes the
// headers becomes empty. The result points into the caller's buffer.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() &&
         (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n')) {
    s.remove_suffix(1);
  }
  return s;
}

// The whole text must be one number: an empty value, "12x", "-5" and a number too large for 64
// bits all give nullopt.
std::optional<std::int64_t> ParseNumber(std::string_view s) {
  s = Trim(s);
  std::int64_t value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc() || end != s.data() + s.size() || value < 0) return std::nullopt;
  return value;
}

// The first byte position of a "Content-Range: bytes N-M/T" value.
std::optional<std::int64_t> RangeStart(std::string_view value) {
  value = Trim(value);
  if (value.substr(0, 6) != "bytes ") return std::nullopt;
  value.remove_prefix(6);
  std::size_t dash = value.find('-');
  if (dash == std::string_view::npos) return std::nullopt;
  return ParseNumber(value.substr(0, dash));
}

// A declined body at most this long is read and dropped, so that its connection can serve the
// next request; a longer one (or one of unknown length) ends the transfer at once.
constexpr std::int64_t kDrainDeclinedUpTo = 64 * 1024;

// The state of one request while curl runs it; reset per response.
struct Exchange {
  enum class Mode { kMemory, kFile, kHead, kChosen };

  CURL* curl = nullptr;
  const HttpRequest* request = nullptr;
  Mode mode = Mode::kMemory;
  std::int64_t range_from = 0;
  FileSink* sink = nullptr;
  const TargetChooser* choose = nullptr;  // kChosen
  TransferWatch* watch = nullptr;
  HttpResponse* response = nullptr;
  bool cut_short = false;  // a declined body is not read: the transfer ends after the headers

  long status = 0;  // of the response being read; 0 until an HTTP status line arrives
  std::vector<HttpHeader> headers;
  bool headers_done = false;
  // Stays true for an ftp address, which has no HTTP headers to decide otherwise.
  bool keep_body = true;
  // Body size for the progress callback; -1 while unknown.
  std::int64_t expected = -1;

  // One transfer can bring several responses, such as a 100 before the 200. Clearing at each
  // status line keeps their headers from mixing.
  void StartResponse(long code) {
    status = code;
    headers.clear();
    headers_done = false;
    keep_body = true;
    expected = -1;
  }

  // The headers of a final (non-1xx) response are complete: publish them and decide what
  // happens to the body.
  void HeadersDone() {
    headers_done = true;
    HttpResponse& r = *response;
    r.status = status;
    r.headers = headers;
    r.content_length.reset();
    if (auto v = r.Header("Content-Length")) r.content_length = ParseNumber(*v);
    r.content_type = r.Header("Content-Type").value_or("");
    r.last_modified = r.Header("Last-Modified").value_or("");
    r.location = r.Header("Location").value_or("");
    expected = r.content_length.value_or(-1);

    if (status >= 300 && status < 400) {
      // A redirect's body is never kept when it is followed, and never written to a file.
      keep_body = mode == Mode::kMemory && !(request->follow_redirects && !r.location.empty());
      return;
    }
    if (status >= 400) {
      keep_body = false;
      watch->Abort(K::kHttpStatus, "HTTP status " + std::to_string(status));
      return;
    }
    if (mode == Mode::kMemory && expected > 0 &&
        static_cast<std::uint64_t>(expected) > request->max_memory_body) {
      watch->Abort(K::kTooLarge, "the body of " + std::to_string(expected) +
                                     " bytes exceeds the limit of " +
                                     std::to_string(request->max_memory_body));
      return;
    }
    r.file_offset = 0;
    if (range_from > 0 && status == 206) {
      auto start = RangeStart(r.Header("Content-Range").value_or(""));
      if (!start || *start != range_from) {
        watch->Abort(K::kTransfer, "the server sent a range that does not start at " +
                                       std::to_string(range_from));
        return;
      }
      r.file_offset = range_from;
    }
    if (mode == Mode::kChosen && !Choose()) return;
    // The file changes only from here: the body of a success status. The whole resource
    // instead of the range is written from the start of the file.
    if ((mode == Mode::kFile || mode == Mode::kChosen) && !sink->Begin(r.file_offset)) {
      watch->Abort(sink->error().kind, sink->error().reason);
    }
  }

  // Asks where the body goes and opens it there; false when nothing is to be written (declined,
  // or the target could not be opened).
  bool Choose() {
    std::optional<FileTarget> target = (*choose)(*response);
    if (!target) {
      response->body_declined = true;
      keep_body = false;
      cut_short = expected < 0 || expected > kDrainDeclinedUpTo;
      return false;
    }
    if (target->resume_from != 0) {
      watch->Abort(K::kInvalidRequest, "a chosen target is written from its start");
      return false;
    }
    if (TransferError opened = sink->Open(*target)) {
      watch->Abort(opened.kind, opened.reason);
      return false;
    }
    return true;
  }

  static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* self) {
    auto* ex = static_cast<Exchange*>(self);
    const std::size_t length = size * count;
    ex->watch->Touch();
    std::string_view line = Trim(std::string_view(data, length));
    if (line.substr(0, 5) == "HTTP/") {
      std::size_t space = line.find(' ');
      long code = 0;
      if (space != std::string_view::npos) {
        std::string_view rest = line.substr(space + 1);
        std::from_chars(rest.data(), rest.data() + rest.size(), code);
      }
      ex->StartResponse(code);
    } else if (line.empty()) {
      if (ex->status >= 200 && !ex->headers_done) ex->HeadersDone();
      if (ex->cut_short) return 0;
    } else if (ex->status != 0) {
      std::size_t colon = line.find(':');
      if (colon != std::string_view::npos) {
        ex->headers.push_back(
            {std::string(Trim(line.substr(0, colon))), std::string(Trim(line.substr(colon + 1)))});
      }
    }
    return ex->watch->aborted() ? 0 : length;
  }

  static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* self) {
    auto* ex = static_cast<Exchange*>(self);
    const std::size_t length = size * count;
    ex->watch->Touch();
    if (ex->watch->aborted()) return 0;
    if (!ex->keep_body || ex->mode == Mode::kHead) return length;
    HttpResponse& r = *ex->response;
    if (ex->mode == Mode::kMemory) {
      if (r.body.size() + length > ex->request->max_memory_body) {
        ex->watch->Abort(K::kTooLarge, "the body exceeds the limit of " +
                                           std::to_string(ex->request->max_memory_body));
        return 0;
      }
      r.body.append(data, length);
    } else if (!ex->sink->Write(data, length)) {
      ex->watch->Abort(ex->sink->error().kind, ex->sink->error().reason);
      r.body_bytes = ex->sink->written();
      return 0;
    }
    r.body_bytes += static_cast<std::int64_t>(length);
    if (ex->expected < 0 && ex->status == 0) {
      // An ftp address has no HTTP headers; curl knows the size from the server.
      curl_off_t total = -1;
      if (curl_easy_getinfo(ex->curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total) == CURLE_OK &&
          total >= 0) {
        ex->expected = total;
      }
    }
    if (ex->request->on_progress && !ex->request->on_progress(r.body_bytes, ex->expected)) {
      ex->watch->Abort(K::kAborted, "stopped by the progress callback");
      return 0;
    }
    return length;
  }
};

TransferError CheckRequest(const HttpRequest& request) {
  if (curl_detail::HasLineBreak(request.url) || request.url.find(' ') != std::string::npos) {
    return {K::kInvalidRequest, "the URL holds a blank or a line break"};
  }
  if (!curl_detail::IsAllowedScheme(request.url)) {
    return {K::kInvalidRequest, "only http, https and ftp addresses are fetched"};
  }
  // These values end up in header lines, where a line break would begin another header.
  if (curl_detail::HasLineBreak(request.user_agent) || curl_detail::HasLineBreak(request.referer) ||
      curl_detail::HasLineBreak(request.proxy_host)) {
    return {K::kInvalidRequest, "a request header holds a line break"};
  }
  for (const auto& h : request.extra_headers) {
    // Run joins name and value with a colon, so a colon inside the name would move the split.
    if (h.name.empty() || h.name.find_first_of(": \t") != std::string::npos ||
        curl_detail::HasLineBreak(h.name) || curl_detail::HasLineBreak(h.value)) {
      return {K::kInvalidRequest, "a request header is malformed"};
    }
  }
  if (request.range_from < 0) return {K::kInvalidRequest, "a negative range offset"};
  return {};
}

}  // namespace

HttpResult CurlHttpClient::Get(const HttpRequest& request) {
  return Run(request, Mode::kMemory, nullptr);
}

HttpResult CurlHttpClient::GetToFile(const HttpRequest& request, const FileTarget& target) {
  return Run(request, Mode::kFile, &target);
}

HttpResult CurlHttpClient::Head(const HttpRequest& request) {
  return Run(request, Mode::kHead, nullptr);
}

HttpResult CurlHttpClient::GetToChosenFile(const HttpRequest& request,
                                           const TargetChooser& choose) {
  return Run(request, Mode::kChosen, nullptr, &choose);
}

HttpResult CurlHttpClient::Run(const HttpRequest& request, Mode mode, const FileTarget* target,
                               const TargetChooser* choose) {
  HttpResult result;
  HttpResponse& response = result.response;
  if ((result.error = CheckRequest(request))) return result;

  FileSink sink;
  if (mode == Mode::kFile) {
    if ((result.error = sink.Open(*target))) return result;
  }
  const std::int64_t range_from = mode == Mode::kFile     ? target->resume_from
                                  : mode == Mode::kChosen ? 0
                                                          : request.range_from;

  TransferWatch watch(request.read_timeout, request.stop);
  // An address that still holds characters beyond ASCII goes as a browser sends it.
  std::string url = common::WireAddress(request.url);
  const std::string referer = common::WireAddress(request.referer);
  char error_buffer[CURL_ERROR_SIZE];
  CURL* used = nullptr;  // the handle, for the cookies to be dropped at the end

  for (;;) {
    CURL* curl =
        easy_.Fresh(curl_detail::ConnectionOrigin(url, request.proxy_host, request.proxy_port));
    used = curl;
    if (curl == nullptr) {
      result.error = {K::kOther, "curl could not make a handle"};
      return result;
    }
    curl_detail::SetCommonOptions(curl, "http,https,ftp", error_buffer, request.connect_timeout);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    if (request.keep_cookies && response.redirects == 0) {
      easy_.set_cookie_engine();
      // The handle keeps its cookies through a reset, so the first exchange clears them and
      // later hops send what the earlier ones received. The cookie engine is started with a
      // cookie for a reserved name that no host has: starting it with CURLOPT_COOKIEFILE ""
      // leaks a list entry in the libcurl of Debian 12 on every request.
      curl_easy_setopt(curl, CURLOPT_COOKIELIST, "ALL");
      curl_easy_setopt(curl, CURLOPT_COOKIELIST,
                       "Set-Cookie: cookie-engine=on; domain=cookie-engine.invalid; path=/");
    }
    curl_easy_setopt(
        curl, CURLOPT_HTTP_VERSION,
        static_cast<long>(request.http_1_0 ? CURL_HTTP_VERSION_1_0 : CURL_HTTP_VERSION_2TLS));
    if (share_ && share_->handle() != nullptr) {
      curl_easy_setopt(curl, CURLOPT_SHARE, share_->handle());
    }
    if (!ca_file_.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, ca_file_.c_str());
    if (!request.user_agent.empty()) {
      curl_easy_setopt(curl, CURLOPT_USERAGENT, request.user_agent.c_str());
    }
    if (!referer.empty()) curl_easy_setopt(curl, CURLOPT_REFERER, referer.c_str());
    curl_detail::HeaderList headers;
    for (const auto& h : request.extra_headers) {
      headers.Append(h.value.empty() ? h.name + ";" : h.name + ": " + h.value);
    }
    if (headers.get() != nullptr) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.get());
    if (!request.proxy_host.empty()) {
      curl_easy_setopt(curl, CURLOPT_PROXY, request.proxy_host.c_str());
      curl_easy_setopt(curl, CURLOPT_PROXYPORT, static_cast<long>(request.proxy_port));
      curl_easy_setopt(curl, CURLOPT_PROXYTYPE, static_cast<long>(CURLPROXY_HTTP));
      curl_easy_setopt(curl, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    }
    const std::string range = std::to_string(range_from) + "-";
    if (range_from > 0) curl_easy_setopt(curl, CURLOPT_RANGE, range.c_str());
    if (mode == Mode::kHead) curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    if (mode == Mode::kFile || mode == Mode::kChosen) curl_detail::UseFileReceiveBuffer(curl);
    if (request.read_timeout.count() > 0) {
      // Bounds waits for an FTP server's replies; body stalls are caught by the watch.
      long seconds = static_cast<long>((request.read_timeout.count() + 999) / 1000);
      curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, seconds);
    }

    Exchange ex;
    ex.curl = curl;
    ex.request = &request;
    ex.mode = static_cast<Exchange::Mode>(static_cast<int>(mode));
    ex.range_from = range_from;
    ex.sink = &sink;
    ex.choose = choose;
    ex.watch = &watch;
    ex.response = &response;
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &Exchange::OnHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &ex);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Exchange::OnBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &ex);
    watch.Install(curl);

    response.status = 0;
    response.headers.clear();
    response.content_length.reset();
    response.content_type.clear();
    response.last_modified.clear();
    response.location.clear();
    const CURLcode code = curl_easy_perform(curl);

    char* effective = nullptr;
    if (curl_easy_getinfo(curl, CURLINFO_EFFECTIVE_URL, &effective) == CURLE_OK && effective) {
      response.effective_url = effective;
    }
    long version = 0;
    if (curl_easy_getinfo(curl, CURLINFO_HTTP_VERSION, &version) == CURLE_OK) {
      response.http_version = version == CURL_HTTP_VERSION_1_0   ? 10
                              : version == CURL_HTTP_VERSION_1_1 ? 11
                              : version == CURL_HTTP_VERSION_2_0 ? 20
                              : version == CURL_HTTP_VERSION_3   ? 30
                                                                 : 0;
    }
    if (ex.status >= 200 && !ex.headers_done) ex.HeadersDone();
    if (ex.cut_short) break;  // declined after the headers: a success that wrote nothing
    if (watch.aborted()) {
      result.error = *watch.aborted();
      break;
    }
    if (code != CURLE_OK) {
      result.error = curl_detail::ErrorFromCurl(code, error_buffer);
      break;
    }
    if (ex.status == 0) {
      // An ftp address: no HTTP headers, but curl knows the size the server gave.
      curl_off_t size = -1;
      if (curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &size) == CURLE_OK &&
          size >= 0) {
        response.content_length = size;
      }
    }
    const bool redirect = ex.status >= 300 && ex.status < 400 && !response.location.empty();
    if (!request.follow_redirects || !redirect) break;

    char* next = nullptr;
    if (curl_easy_getinfo(curl, CURLINFO_REDIRECT_URL, &next) != CURLE_OK || next == nullptr ||
        !curl_detail::IsAllowedScheme(next)) {
      result.error = {K::kRedirectRefused,
                      "a redirect to an address other than http, https or ftp is not followed"};
      break;
    }
    if (response.redirects >= request.max_redirects) {
      result.error = {K::kTooManyRedirects,
                      "more than " + std::to_string(request.max_redirects) + " redirects"};
      break;
    }
    url = next;
    ++response.redirects;
    if (request.on_redirect) request.on_redirect(url);
  }

  if (request.keep_cookies) {
    if (used != nullptr) curl_easy_setopt(used, CURLOPT_COOKIELIST, "ALL");
  }
  if (mode == Mode::kFile || mode == Mode::kChosen) {
    TransferError closed = sink.Close();
    if (!result.error && closed) result.error = closed;
  }
  return result;
}

}  // namespace platform
