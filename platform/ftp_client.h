#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/http_client.h"  // TransferError, FileTarget, ProgressCallback

namespace platform {

struct FtpLogin {
  std::string host;
  int port = 21;
  std::string user = "anonymous";
  std::string password;
  bool passive = true;  // false: active mode (the server connects back for data)
  // As in HttpRequest: the read time-out (no data for that long; 0 = none) and the connect
  // time-out (0 = the library's default).
  std::chrono::milliseconds read_timeout{0};
  std::chrono::milliseconds connect_timeout{0};
};

struct FtpSize {
  std::int64_t bytes = -1;
  TransferError error;

  bool ok() const { return !error; }
};

struct FtpTransfer {
  std::int64_t bytes = 0;  // bytes of this transfer written into the file
  TransferError error;

  bool ok() const { return !error; }
};

struct FtpResume {
  bool supported = false;
  TransferError error;

  bool ok() const { return !error; }
};

// An FTP session: log in, change folder, ask sizes and fetch files. One object per worker
// thread: only one thread may use an object, one call at a time. The client owns its control
// connection (kept open between calls and closed by Disconnect or the destructor); it owns
// nothing the caller passes in beyond the call. Every failure comes back as an error value;
// nothing throws. Folder and file names are the server's names as bytes, not percent-encoded.
class FtpClient {
 public:
  virtual ~FtpClient() = default;

  // Connects and logs in; the current folder becomes the log-in folder.
  virtual TransferError Connect(const FtpLogin& login) = 0;
  // Changes the current folder: a path starting with "/" is absolute, another is relative to
  // the current folder. On failure the current folder stays as it was.
  virtual TransferError ChangeDir(std::string_view path) = 0;
  // The size the server reports for `name` in the current folder.
  virtual FtpSize Size(std::string_view name) = 0;
  // Fetches `name` of the current folder into `target`. With target.resume_from > 0 the server
  // is asked to start at that offset (kResumeUnsupported when it cannot).
  virtual FtpTransfer Get(std::string_view name, const FileTarget& target,
                          const ProgressCallback& on_progress = {},
                          const std::atomic<bool>* stop = nullptr) = 0;
  // Whether the server accepts a restart offset (REST).
  virtual FtpResume SupportsResume() = 0;
  // Closes the session. Connect starts a new one.
  virtual void Disconnect() = 0;
};

// Makes FTP clients, one per worker. Any thread may call Create; the caller owns the client.
class FtpClientFactory {
 public:
  virtual ~FtpClientFactory() = default;
  virtual std::unique_ptr<FtpClient> Create() = 0;
};

}  // namespace platform
