/*
 * Keeps an ordered deque of addresses and a hash set of views into it in step under one lock.
 * Pushing stores the string before its view, and removal drops the view before the string, so no
 * view outlives its text.
 */
#include "browser/lists/prefetch_queue.h"

namespace vorlane {

bool PrefetchQueue::PushIfAbsent(std::string_view url) {
  std::lock_guard lock(mutex_);
  if (closed_) return false;
  if (waiting_.count(url) != 0) return false;
  order_.emplace_back(url);
  // The view must refer to the stored copy, as the caller's buffer may not last.
  waiting_.insert(order_.back());
  return true;
}

bool PrefetchQueue::Contains(std::string_view url) const {
  std::lock_guard lock(mutex_);
  return waiting_.count(url) != 0;
}

std::optional<std::string> PrefetchQueue::TryPop() {
  std::lock_guard lock(mutex_);
  if (order_.empty()) return std::nullopt;
  waiting_.erase(order_.front());
  std::string url(order_.front());
  order_.pop_front();
  return url;
}

void PrefetchQueue::Clear() {
  std::lock_guard lock(mutex_);
  waiting_.clear();
  order_.clear();
}

std::vector<std::string> PrefetchQueue::TakeAll() {
  std::lock_guard lock(mutex_);
  std::vector<std::string> waiting(order_.begin(), order_.end());
  waiting_.clear();
  order_.clear();
  return waiting;
}

std::size_t PrefetchQueue::Size() const {
  std::lock_guard lock(mutex_);
  return order_.size();
}

void PrefetchQueue::Close() {
  std::lock_guard lock(mutex_);
  waiting_.clear();
  order_.clear();
  closed_ = true;
}

}  // namespace vorlane
