/*
 * Guards libcurl's shared DNS and TLS session data through lock callbacks, and keeps idle easy
 * handles in a list under a separate mutex. LeaveHandle moves a handle into the list and
 * TakeHandle moves one out, so it belongs to the list or to one client.
 */
#include "platform/core/curl_share.h"

#include <iterator>

#include "platform/core/curl_common.h"

namespace platform::curl_detail {

CurlShare::CurlShare() {
  EnsureGlobalInit();
  share_ = curl_share_init();
  if (share_ == nullptr) return;
  curl_share_setopt(share_, CURLSHOPT_USERDATA, this);
  curl_share_setopt(share_, CURLSHOPT_LOCKFUNC, &CurlShare::Lock);
  curl_share_setopt(share_, CURLSHOPT_UNLOCKFUNC, &CurlShare::Unlock);
  curl_share_setopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
  curl_share_setopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
}

CurlShare::~CurlShare() {
  // The handles go first: a share is cleaned up only once no handle uses it.
  for (const IdleHandle& idle : idle_) curl_easy_cleanup(idle.handle);
  if (share_ != nullptr) curl_share_cleanup(share_);
}

CURL* CurlShare::TakeHandle(const std::string& origin) {
  std::lock_guard lock(idle_mutex_);
  if (idle_.empty()) return nullptr;
  // With no match for the origin, the handle left last is taken.
  auto chosen = idle_.end() - 1;
  for (auto it = idle_.rbegin(); it != idle_.rend(); ++it) {
    if (it->origin == origin) {
      // base() points one element past its reverse iterator: for a match at index 1, it.base() is
      // index 2 and next(it).base() index 1.
      chosen = std::next(it).base();
      break;
    }
  }
  CURL* handle = chosen->handle;
  idle_.erase(chosen);
  return handle;
}

void CurlShare::LeaveHandle(CURL* handle, std::string origin) {
  CURL* closed = nullptr;
  {
    std::lock_guard lock(idle_mutex_);
    idle_.push_back({handle, std::move(origin)});
    if (idle_.size() > kIdleHandles) {
      closed = idle_.front().handle;
      idle_.erase(idle_.begin());
    }
  }
  // Closing connections can take time, so it waits until idle_mutex_ is released.
  if (closed != nullptr) curl_easy_cleanup(closed);
}

std::mutex& CurlShare::MutexFor(curl_lock_data data) {
  const auto index = static_cast<std::size_t>(data);
  // Lock and Unlock both choose here, so an out-of-range value still pairs on one mutex.
  return mutexes_[index < mutexes_.size() ? index : 0];
}

void CurlShare::Lock(CURL*, curl_lock_data data, curl_lock_access, void* self) {
  static_cast<CurlShare*>(self)->MutexFor(data).lock();
}

void CurlShare::Unlock(CURL*, curl_lock_data data, void* self) {
  static_cast<CurlShare*>(self)->MutexFor(data).unlock();
}

}  // namespace platform::curl_detail
