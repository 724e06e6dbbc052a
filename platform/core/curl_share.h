#pragma once

#include <curl/curl.h>

#include <array>
#include <memory>
#include <mutex>

namespace platform::curl_detail {

// What the HTTP clients of one factory share across their threads: the DNS cache and the TLS
// sessions, so that a run's chains resolve a host once and every chain after the first
// resumes the first one's TLS session instead of a full handshake. (libcurl cannot share live
// connections between threads; each client keeps its own.) Thread-safe: libcurl takes the
// locks through the callbacks here. Outlives every easy handle that uses it: the clients hold
// it by shared_ptr and release their handles first.
class CurlShare {
 public:
  CurlShare();
  ~CurlShare();
  CurlShare(const CurlShare&) = delete;
  CurlShare& operator=(const CurlShare&) = delete;

  // For CURLOPT_SHARE; nullptr when curl could not make a share (the clients then work alone).
  CURLSH* handle() const { return share_; }

 private:
  static void Lock(CURL* handle, curl_lock_data data, curl_lock_access access, void* self);
  static void Unlock(CURL* handle, curl_lock_data data, void* self);
  std::mutex& MutexFor(curl_lock_data data);

  CURLSH* share_ = nullptr;
  std::array<std::mutex, CURL_LOCK_DATA_LAST> mutexes_;
};

}  // namespace platform::curl_detail
