#pragma once

#include <atomic>
#include <string>

#include "crawler/crawl/worker_settings.h"
#include "crawler/download/download_candidate.h"
#include "platform/ftp_client.h"
#include "platform/http_client.h"

namespace zarn {

// The GET (or HEAD) of a file as the download and resume workers send it: redirects followed,
// the proxy, the read time-out (also bounding the connection), the user agent and the Referer
// "http://" + host + "/index.html"; `stop` (not owned) ends it. Pure.
platform::HttpRequest FileRequest(const DownloadCandidate& parts, int timeout_ms,
                                  const WorkerProxy& proxy, const std::string& user_agent,
                                  const std::atomic<bool>* stop);

// The FTP log-in for a file's host: the given user, password and passive mode, the read
// time-out. Pure.
platform::FtpLogin FileFtpLogin(const DownloadCandidate& parts, const std::string& user,
                                const std::string& password, bool passive, int timeout_ms);

// The folder of an ftp URL relative to the log-in folder ("" for the log-in folder itself).
std::string FtpFolderOf(const DownloadCandidate& parts);

}  // namespace zarn
