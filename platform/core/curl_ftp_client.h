#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/curl_common.h"
#include "platform/ftp_client.h"

namespace platform {

// FtpClient on one libcurl easy handle. curl keeps the logged-in control connection of the
// handle open between calls, so a session costs one log-in; each call names its folder in the
// URL and curl changes to it on that connection. Like every FtpClient, one object belongs to
// one thread.
class CurlFtpClient : public FtpClient {
 public:
  CurlFtpClient() = default;
  TransferError Connect(const FtpLogin& login) override;
  TransferError ChangeDir(std::string_view path) override;
  FtpSize Size(std::string_view name) override;
  FtpTransfer Get(std::string_view name, const FileTarget& target,
                  const ProgressCallback& on_progress = {},
                  const std::atomic<bool>* stop = nullptr) override;
  FtpResume SupportsResume() override;
  void Disconnect() override;

 private:
  // The handle set up for a request on `name` in folder `dir` (an empty name: the folder).
  CURL* Prepare(const std::vector<std::string>& dir, bool absolute, std::string_view name);
  // The error for a file request made while not connected or with an unusable name.
  TransferError CheckFileRequest(std::string_view name) const;
  std::string Url(const std::vector<std::string>& dir, bool absolute, std::string_view name) const;

  curl_detail::EasyHandle easy_;
  char error_buffer_[CURL_ERROR_SIZE] = {};
  std::string url_;  // the URL of the request being prepared; curl reads it during perform
  FtpLogin login_;
  bool connected_ = false;
  bool absolute_ = false;         // the folder below is absolute, not relative to the log-in
  std::vector<std::string> dir_;  // current folder, one entry per path segment
};

// Makes a CurlFtpClient for each caller. Any thread may call Create.
class CurlFtpClientFactory : public FtpClientFactory {
 public:
  std::unique_ptr<FtpClient> Create() override { return std::make_unique<CurlFtpClient>(); }
};

}  // namespace platform
