#pragma once

#include <filesystem>
#include <memory>

#include "platform/core/curl_common.h"
#include "platform/http_client.h"

namespace platform {

// HttpClient on one libcurl easy handle, kept between requests so that a worker reuses its
// connection. Redirects are followed here, one hop at a time, so that each new address is
// checked (http, https or ftp only), counted and announced before it is requested. Like every
// HttpClient, one object belongs to one thread.
// Certificates are checked against the system's CA store, or only against the CA
// certificates in `ca_file` when one is given (a private CA, as in tests).
class CurlHttpClient : public HttpClient {
 public:
  CurlHttpClient() = default;
  explicit CurlHttpClient(std::filesystem::path ca_file) : ca_file_(std::move(ca_file)) {}
  HttpResult Get(const HttpRequest& request) override;
  HttpResult GetToFile(const HttpRequest& request, const FileTarget& target) override;
  HttpResult Head(const HttpRequest& request) override;

 private:
  enum class Mode { kMemory, kFile, kHead };
  HttpResult Run(const HttpRequest& request, Mode mode, const FileTarget* target);

  curl_detail::EasyHandle easy_;
  std::filesystem::path ca_file_;
};

// Makes a CurlHttpClient for each caller, all with the same CA file (none: the system's store).
// Any thread may call Create.
class CurlHttpClientFactory : public HttpClientFactory {
 public:
  CurlHttpClientFactory() = default;
  explicit CurlHttpClientFactory(std::filesystem::path ca_file) : ca_file_(std::move(ca_file)) {}
  std::unique_ptr<HttpClient> Create() override {
    return std::make_unique<CurlHttpClient>(ca_file_);
  }

 private:
  std::filesystem::path ca_file_;
};

}  // namespace platform
