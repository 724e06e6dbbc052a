#pragma once

#include <cstddef>
#include <deque>
#include <memory_resource>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace vorlane {

// The addresses waiting to be prefetched, in order, without duplicates. `AddRow` fills it on
// the UI thread and the prefetch threads drain it; every member takes the queue's lock, so any
// thread may call any of them. Membership is a hash look-up, so filling a long list stays
// linear. After Close() nothing more is queued.
class PrefetchQueue {
 public:
  // Queues `url` unless it is already waiting; false when it was not queued.
  bool PushIfAbsent(std::string_view url);
  bool Contains(std::string_view url) const;
  // The oldest waiting address; nullopt when none waits.
  std::optional<std::string> TryPop();
  void Clear();
  // Empties the queue and returns what waited, oldest first.
  std::vector<std::string> TakeAll();
  std::size_t Size() const;
  // Empties the queue and refuses further addresses (the window is going away).
  void Close();

 private:
  mutable std::mutex mutex_;
  // The queue's memory: what Clear frees goes back to this pool, so refilling the queue for
  // the next list allocates nothing per address. Used under `mutex_` only.
  std::pmr::unsynchronized_pool_resource pool_;
  // The waiting addresses in order; `waiting_` views them (a deque never moves its elements
  // when it grows or shrinks at its ends).
  std::pmr::deque<std::pmr::string> order_{&pool_};
  std::pmr::unordered_set<std::string_view> waiting_{&pool_};
  bool closed_ = false;
};

}  // namespace vorlane
