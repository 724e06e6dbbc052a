#pragma once

#include <filesystem>
#include <memory>

#include "platform/core/curl_common.h"
#include "platform/core/curl_share.h"
#include "platform/http_client.h"

namespace platform {

// HttpClient on one libcurl easy handle, kept between requests so that a worker reuses its
// connection. Redirects are followed here, one hop at a time, so that each new address is
// checked (http, https or ftp only), counted and announced before it is requested. Like every
// HttpClient, one object belongs to one thread.
// Certificates are checked against the system's CA store, or only against the CA
// certificates in `ca_file` when one is given (a private CA, as in tests). HTTP/2 is used over
// TLS where the server offers it. Clients given one `share` (their factory's) share the DNS
// cache and TLS sessions, and each takes up the handle (and open connections) an earlier
// client of the share left behind.
class CurlHttpClient : public HttpClient {
 public:
  CurlHttpClient() = default;
  explicit CurlHttpClient(std::filesystem::path ca_file,
                          std::shared_ptr<curl_detail::CurlShare> share = nullptr)
      : ca_file_(std::move(ca_file)), share_(std::move(share)), easy_(share_.get()) {}
  HttpResult Get(const HttpRequest& request) override;
  HttpResult GetToFile(const HttpRequest& request, const FileTarget& target) override;
  HttpResult Head(const HttpRequest& request) override;
  HttpResult GetToChosenFile(const HttpRequest& request, const TargetChooser& choose) override;

 private:
  enum class Mode { kMemory, kFile, kHead, kChosen };
  HttpResult Run(const HttpRequest& request, Mode mode, const FileTarget* target,
                 const TargetChooser* choose = nullptr);

  std::filesystem::path ca_file_;
  // Declared before the handle, so that the handle is cleaned up while the share still lives.
  std::shared_ptr<curl_detail::CurlShare> share_;
  curl_detail::EasyHandle easy_;
};

// Makes a CurlHttpClient for each caller, all with the same CA file (none: the system's store)
// and one share of DNS cache and TLS sessions. Any thread may call Create.
class CurlHttpClientFactory : public HttpClientFactory {
 public:
  CurlHttpClientFactory() = default;
  explicit CurlHttpClientFactory(std::filesystem::path ca_file) : ca_file_(std::move(ca_file)) {}
  std::unique_ptr<HttpClient> Create() override {
    return std::make_unique<CurlHttpClient>(ca_file_, share_);
  }

 private:
  std::filesystem::path ca_file_;
  std::shared_ptr<curl_detail::CurlShare> share_ = std::make_shared<curl_detail::CurlShare>();
};

}  // namespace platform
