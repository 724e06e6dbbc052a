#pragma once

#include <memory>

#include "platform/core/curl_common.h"
#include "platform/http_client.h"

namespace platform {

// HttpClient on one libcurl easy handle, kept between requests so that a worker reuses its
// connection. Redirects are followed here, one hop at a time, so that each new address is
// checked (http, https or ftp only), counted and announced before it is requested. Like every
// HttpClient, one object belongs to one thread.
class CurlHttpClient : public HttpClient {
 public:
  CurlHttpClient() = default;
  HttpResult Get(const HttpRequest& request) override;
  HttpResult GetToFile(const HttpRequest& request, const FileTarget& target) override;
  HttpResult Head(const HttpRequest& request) override;

 private:
  enum class Mode { kMemory, kFile, kHead };
  HttpResult Run(const HttpRequest& request, Mode mode, const FileTarget* target);

  curl_detail::EasyHandle easy_;
};

// Makes a CurlHttpClient for each caller. Any thread may call Create.
class CurlHttpClientFactory : public HttpClientFactory {
 public:
  std::unique_ptr<HttpClient> Create() override { return std::make_unique<CurlHttpClient>(); }
};

}  // namespace platform
