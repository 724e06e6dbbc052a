#include "browser/lists/prefetch_queue.h"

namespace vorlane {

bool PrefetchQueue::PushIfAbsent(std::string_view url) {
  std::lock_guard lock(mutex_);
  if (closed_) return false;
  auto [it, inserted] = waiting_.try_emplace(std::string(url), 1);
  if (!inserted) return false;
  order_.push_back(it->first);
  return true;
}

bool PrefetchQueue::Contains(std::string_view url) const {
  std::lock_guard lock(mutex_);
  return waiting_.count(std::string(url)) != 0;
}

std::optional<std::string> PrefetchQueue::TryPop() {
  std::lock_guard lock(mutex_);
  if (order_.empty()) return std::nullopt;
  std::string url = std::move(order_.front());
  order_.pop_front();
  waiting_.erase(url);
  return url;
}

void PrefetchQueue::Clear() {
  std::lock_guard lock(mutex_);
  order_.clear();
  waiting_.clear();
}

std::size_t PrefetchQueue::Size() const {
  std::lock_guard lock(mutex_);
  return order_.size();
}

void PrefetchQueue::Close() {
  std::lock_guard lock(mutex_);
  order_.clear();
  waiting_.clear();
  closed_ = true;
}

}  // namespace vorlane
