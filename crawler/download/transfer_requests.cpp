/*
 * Turns a parsed download URL and the worker's settings into the request or log-in handed to the
 * HTTP and FTP clients. Nothing is sent here; FtpFolderOf gives the folder to change to after the
 * log-in.
 */
#include "crawler/download/transfer_requests.h"

#include <charconv>
#include <chrono>

namespace zarn {
namespace {

// A port that is not a number stays 0, and the request through it fails.
int PortNumber(const std::string& text) {
  int port = 0;
  // from_chars leaves port untouched when no digits lead the text, and it stops at the first other
  // character: "8080" gives 8080, "80x" gives 80.
  std::from_chars(text.data(), text.data() + text.size(), port);
  return port;
}

}  // namespace

platform::HttpRequest FileRequest(const DownloadCandidate& parts, int timeout_ms,
                                  const WorkerProxy& proxy, const std::string& user_agent,
                                  const std::atomic<bool>* stop) {
  platform::HttpRequest request;
  request.url = parts.url;
  request.follow_redirects = true;
  request.read_timeout = std::chrono::milliseconds(timeout_ms);
  request.connect_timeout = request.read_timeout;
  request.proxy_host = proxy.host;
  request.proxy_port = PortNumber(proxy.port);
  request.user_agent = user_agent;
  request.referer = "http://" + parts.host + "/index.html";
  // Only the pointer is stored, so the flag must outlive the transfer.
  request.stop = stop;
  return request;
}

platform::FtpLogin FileFtpLogin(const DownloadCandidate& parts, const std::string& user,
                                const std::string& password, bool passive, int timeout_ms) {
  platform::FtpLogin login;
  login.host = parts.host;
  // Port 0 keeps the value that FtpLogin starts with.
  if (parts.port != 0) login.port = parts.port;
  login.user = user;
  login.password = password;
  login.passive = passive;
  login.read_timeout = std::chrono::milliseconds(timeout_ms);
  login.connect_timeout = login.read_timeout;
  return login;
}

std::string FtpFolderOf(const DownloadCandidate& parts) {
  // An ftp URL's path is relative to the log-in folder; "/" alone stays there.
  const std::size_t first = parts.path.find_first_not_of('/');
  // "/pub/files" becomes "pub/files"; an empty result makes the FTP worker skip the folder change.
  return first == std::string::npos ? "" : parts.path.substr(first);
}

}  // namespace zarn
