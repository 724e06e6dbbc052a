#pragma once

#include <curl/curl.h>

#include <array>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform::curl_detail {

// What the HTTP clients of one factory share across their threads: the DNS cache and the TLS
// sessions, so that a run's chains resolve a host once and every chain after the first
// resumes the first one's TLS session instead of a full handshake; and the easy handles that
// clients have finished with, each with its open connections, so that the next worker of a
// chain (a client lives as long as one worker) goes on over the connection the last one left
// instead of opening another. (libcurl cannot share live connections between threads at once;
// a handle, and so a connection, serves one client at a time.) Thread-safe: libcurl takes the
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

  // An easy handle a client has finished with, preferably one that last served `origin`
  // (where its connection leads); nullptr when none is left. The caller owns it.
  CURL* TakeHandle(const std::string& origin);
  // Keeps `handle`, last used for `origin`, for a later client; beyond a few dozen idle
  // handles the one left longest ago is closed.
  void LeaveHandle(CURL* handle, std::string origin);

 private:
  struct IdleHandle {
    CURL* handle;
    std::string origin;
  };
  static constexpr std::size_t kIdleHandles = 32;

  static void Lock(CURL* handle, curl_lock_data data, curl_lock_access access, void* self);
  static void Unlock(CURL* handle, curl_lock_data data, void* self);
  std::mutex& MutexFor(curl_lock_data data);

  CURLSH* share_ = nullptr;
  std::array<std::mutex, CURL_LOCK_DATA_LAST> mutexes_;
  std::mutex idle_mutex_;
  std::vector<IdleHandle> idle_;  // the last left at the back; guarded by idle_mutex_
};

}  // namespace platform::curl_detail
