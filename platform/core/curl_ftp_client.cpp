#include "platform/core/curl_ftp_client.h"

#include <cstdint>
#include <string>
#include <utility>

#include "platform/core/curl_file_sink.h"

namespace platform {
namespace {

using curl_detail::FileSink;
using curl_detail::TransferWatch;
using K = TransferErrorKind;

const TransferError kNotConnected{K::kInvalidRequest, "not connected"};
const TransferError kNoHandle{K::kOther, "curl could not make a handle"};

// Callback state of one FTP request.
struct FtpExchange {
  CURL* curl = nullptr;
  TransferWatch* watch = nullptr;
  FileSink* sink = nullptr;  // null: no body expected
  // Points at the caller's callback, which may itself be empty, so OnBody tests both the pointer
  // and the function.
  const ProgressCallback* on_progress = nullptr;
  // Counts what this request wrote, without the part of a resumed file that was there before:
  // resuming at 1000 and receiving 500 bytes gives 500.
  std::int64_t bytes = 0;

  // The text of the replies is not used; a reply only counts as activity for the watch. Returning
  // less than the full length would make curl fail the transfer.
  static std::size_t OnReply(char*, std::size_t size, std::size_t count, void* self) {
    auto* ex = static_cast<FtpExchange*>(self);
    ex->watch->Touch();
    return size * count;
  }

  static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* self) {
    auto* ex = static_cast<FtpExchange*>(self);
    const std::size_t length = size * count;
    ex->watch->Touch();
    if (ex->watch->aborted()) return 0;
    if (ex->sink == nullptr) return length;
    if (!ex->sink->Write(data, length)) {
      ex->watch->Abort(ex->sink->error().kind, ex->sink->error().reason);
      ex->bytes = ex->sink->written();
      return 0;
    }
    ex->bytes += static_cast<std::int64_t>(length);
    if (ex->on_progress != nullptr && *ex->on_progress) {
      curl_off_t total = -1;
      if (curl_easy_getinfo(ex->curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total) != CURLE_OK) {
        total = -1;
      }
      if (!(*ex->on_progress)(ex->bytes, total < 0 ? -1 : total)) {
        ex->watch->Abort(K::kAborted, "stopped by the progress callback");
        return 0;
      }
    }
    return length;
  }

  // Needs `watch` to be set already. The handle keeps the address of this object, so it must stay
  // in place until the perform call has returned.
  void Install(CURL* handle) {
    curl = handle;
    curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, &FtpExchange::OnReply);
    curl_easy_setopt(handle, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &FtpExchange::OnBody);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, this);
    watch->Install(handle);
  }
};

// Runs the prepared request; the error of our own abort takes precedence over curl's code.
TransferError Perform(CURL* curl, const TransferWatch& watch, const char* error_buffer) {
  const CURLcode code = curl_easy_perform(curl);
  if (watch.aborted()) return *watch.aborted();
  return curl_detail::ErrorFromCurl(code, error_buffer);
}

// A slash would turn one name into a path, and a line break could end the FTP command early. An
// empty name passes here and is refused by CheckFileRequest.
bool ValidName(std::string_view name) {
  return !curl_detail::HasLineBreak(name) && name.find('/') == std::string_view::npos;
}

}  // namespace

std::string CurlFtpClient::Url(const std::vector<std::string>& dir, bool absolute,
                               std::string_view name) const {
  std::string host = login_.host;
  // An IPv6 address holds colons itself, so "::1" becomes "[::1]" to keep it apart from the port.
  if (host.find(':') != std::string::npos) host = "[" + host + "]";
  // The slash after the port only separates host and path. The encoded one is decoded to a real
  // "/" and makes the path start at the server's root.
  std::string path = absolute ? "%2F" : "";
  // Must be given non-empty text, since curl takes length 0 as a request to measure the string
  // itself. ChangeDir drops empty segments and the code below tests the name.
  auto escape = [](std::string_view text) {
    std::string out;
    // curl ignores the handle argument of curl_easy_escape.
    if (char* e = curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size()))) {
      out = e;
      curl_free(e);
    }
    return out;
  };
  for (const auto& segment : dir) {
    if (!path.empty()) path += '/';
    path += escape(segment);
  }
  // The closing slash tells curl that the last segment is a folder; without it that segment would
  // be requested as a file.
  if (name.empty()) {
    if (!path.empty()) path += '/';
  } else {
    if (!path.empty()) path += '/';
    path += escape(name);
  }
  return "ftp://" + host + ":" + std::to_string(login_.port) + "/" + path;
}

CURL* CurlFtpClient::Prepare(const std::vector<std::string>& dir, bool absolute,
                             std::string_view name) {
  url_ = Url(dir, absolute, name);
  CURL* curl = easy_.Fresh();
  if (curl == nullptr) return nullptr;
  curl_detail::SetCommonOptions(curl, "ftp", error_buffer_, login_.connect_timeout);
  curl_easy_setopt(curl, CURLOPT_URL, url_.c_str());
  curl_easy_setopt(curl, CURLOPT_USERNAME, login_.user.c_str());
  curl_easy_setopt(curl, CURLOPT_PASSWORD, login_.password.c_str());
  if (!login_.passive) {
    // Active mode: listen on the address of the control connection.
    curl_easy_setopt(curl, CURLOPT_FTPPORT, "-");
    // In active mode the server opens the data connection to us, and the wait for that gets the
    // same limit as connecting.
    if (login_.connect_timeout.count() > 0) {
      curl_easy_setopt(curl, CURLOPT_ACCEPTTIMEOUT_MS,
                       static_cast<long>(login_.connect_timeout.count()));
    }
  }
  if (login_.read_timeout.count() > 0) {
    // The option takes whole seconds, so the time is rounded up: 1500 ms gives 2, and 1 ms gives 1
    // instead of 0.
    long seconds = static_cast<long>((login_.read_timeout.count() + 999) / 1000);
    curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, seconds);
  }
  return curl;
}

// Drops the earlier session first, even when the new login is then refused as unusable. The log-in
// is tested with a request for the start folder that fetches no listing.
TransferError CurlFtpClient::Connect(const FtpLogin& login) {
  Disconnect();
  // The host is pasted into the URL as text, where "/" or "@" would change which part is the host.
  // User and password travel as separate options, so only line breaks matter there.
  if (login.host.empty() || curl_detail::HasLineBreak(login.host) ||
      login.host.find_first_of("/@ ") != std::string::npos || login.port <= 0 ||
      login.port > 65535 || curl_detail::HasLineBreak(login.user) ||
      curl_detail::HasLineBreak(login.password)) {
    return {K::kInvalidRequest, "unusable host, port, user or password"};
  }
  // Has to come before Prepare, which reads the host, port and timeouts from login_.
  login_ = login;
  CURL* curl = Prepare({}, false, "");
  if (curl == nullptr) return kNoHandle;
  curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
  TransferWatch watch(login_.read_timeout, nullptr);
  FtpExchange ex;
  ex.watch = &watch;
  ex.Install(curl);
  TransferError error = Perform(curl, watch, error_buffer_);
  connected_ = !error;
  if (error) easy_.Close();
  return error;
}

// From {"a", "b"}, "../c" leads to {"a", "c"} and "/x" to the absolute {"x"}. An empty path just
// asks for the current folder again.
TransferError CurlFtpClient::ChangeDir(std::string_view path) {
  if (!connected_) return kNotConnected;
  if (curl_detail::HasLineBreak(path))
    return {K::kInvalidRequest, "a folder name holds a line break"};
  bool absolute = absolute_;
  std::vector<std::string> dir = dir_;
  if (!path.empty() && path.front() == '/') {
    absolute = true;
    dir.clear();
  }
  std::size_t start = 0;
  // Using <= lets the empty piece after a closing slash, as in "a/", be visited and skipped; start
  // then passes the end and the loop stops.
  while (start <= path.size()) {
    std::size_t slash = path.find('/', start);
    if (slash == std::string_view::npos) slash = path.size();
    std::string_view segment = path.substr(start, slash - start);
    start = slash + 1;
    if (segment.empty() || segment == ".") continue;
    // A ".." removes the segment before it. With nothing to remove it is kept in a relative
    // folder, which may lie above the log-in folder, and dropped in an absolute one, as the root
    // has no parent.
    if (segment == ".." && !dir.empty() && dir.back() != "..") {
      dir.pop_back();
    } else if (segment != ".." || !absolute) {
      dir.emplace_back(segment);
    }
  }
  CURL* curl = Prepare(dir, absolute, "");
  if (curl == nullptr) return kNoHandle;
  curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
  TransferWatch watch(login_.read_timeout, nullptr);
  FtpExchange ex;
  ex.watch = &watch;
  ex.Install(curl);
  TransferError error = Perform(curl, watch, error_buffer_);
  // The new folder is stored only after the server has accepted it.
  if (!error) {
    absolute_ = absolute;
    dir_ = std::move(dir);
  }
  return error;
}

TransferError CurlFtpClient::CheckFileRequest(std::string_view name) const {
  if (!connected_) return kNotConnected;
  if (name.empty() || !ValidName(name)) return {K::kInvalidRequest, "unusable file name"};
  return {};
}

FtpSize CurlFtpClient::Size(std::string_view name) {
  FtpSize result;
  if ((result.error = CheckFileRequest(name))) return result;
  CURL* curl = Prepare(dir_, absolute_, name);
  if (curl == nullptr) {
    result.error = kNoHandle;
    return result;
  }
  curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
  TransferWatch watch(login_.read_timeout, nullptr);
  FtpExchange ex;
  ex.watch = &watch;
  ex.Install(curl);
  if ((result.error = Perform(curl, watch, error_buffer_))) return result;
  curl_off_t size = -1;
  // curl gives -1 when the server named no size, which must not reach the caller as a byte count.
  if (curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &size) != CURLE_OK || size < 0) {
    result.error = {K::kRemoteRefused, "the server gives no size for this file"};
    return result;
  }
  result.bytes = size;
  return result;
}

FtpTransfer CurlFtpClient::Get(std::string_view name, const FileTarget& target,
                               const ProgressCallback& on_progress, const std::atomic<bool>* stop) {
  FtpTransfer result;
  if ((result.error = CheckFileRequest(name))) return result;
  FileSink sink;
  if ((result.error = sink.Open(target))) return result;
  CURL* curl = Prepare(dir_, absolute_, name);
  if (curl == nullptr) {
    result.error = kNoHandle;
    return result;
  }
  curl_detail::UseFileReceiveBuffer(curl);
  if (target.resume_from > 0) {
    curl_easy_setopt(curl, CURLOPT_RESUME_FROM_LARGE, static_cast<curl_off_t>(target.resume_from));
  }
  TransferWatch watch(login_.read_timeout, stop);
  FtpExchange ex;
  ex.watch = &watch;
  ex.sink = &sink;
  ex.on_progress = &on_progress;
  ex.Install(curl);
  result.error = Perform(curl, watch, error_buffer_);
  result.bytes = ex.bytes;
  // An empty document still cuts the file to the offset.
  if (!result.error && !sink.begun() && !sink.Begin(target.resume_from))
    result.error = sink.error();
  TransferError closed = sink.Close();
  if (!result.error && closed) result.error = closed;
  return result;
}

// Sends "REST 0" as an extra command and reads the outcome from curl's code. It does not use
// Perform, because a refused command is an answer here and not an error.
FtpResume CurlFtpClient::SupportsResume() {
  FtpResume result;
  if (!connected_) {
    result.error = kNotConnected;
    return result;
  }
  CURL* curl = Prepare(dir_, absolute_, "");
  if (curl == nullptr) {
    result.error = kNoHandle;
    return result;
  }
  // curl does not copy this list, so it must live until the perform call has returned.
  curl_detail::HeaderList quote;
  quote.Append("REST 0");
  curl_easy_setopt(curl, CURLOPT_QUOTE, quote.get());
  curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
  TransferWatch watch(login_.read_timeout, nullptr);
  FtpExchange ex;
  ex.watch = &watch;
  ex.Install(curl);
  const CURLcode code = curl_easy_perform(curl);
  if (watch.aborted()) {
    result.error = *watch.aborted();
  } else if (code == CURLE_QUOTE_ERROR) {
    result.supported = false;  // the server refused REST
  } else if (code != CURLE_OK) {
    result.error = curl_detail::ErrorFromCurl(code, error_buffer_);
  } else {
    result.supported = true;
  }
  return result;
}

void CurlFtpClient::Disconnect() {
  easy_.Close();
  connected_ = false;
  absolute_ = false;
  dir_.clear();
}

}  // namespace platform
