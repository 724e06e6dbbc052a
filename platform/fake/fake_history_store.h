#pragma once

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/history_store.h"

namespace platform {

// A history kept in memory, one entry per address, as the SQLite store keeps it, its calls
// serialised by a lock as the SQLite store's are. A test may have it report a replaced database
// once (set `replaced` before the calls begin).
class FakeHistoryStore : public HistoryStore {
 public:
  void RecordVisit(const std::string& url, const std::string& title, std::int64_t when) override {
    const std::lock_guard lock(mutex_);
    HistoryEntry& entry = entries_[url];
    entry.url = url;
    if (!title.empty()) entry.title = title;
    entry.last_visit = when;
  }
  std::vector<HistoryEntry> Entries() override {
    std::unique_lock lock(mutex_);
    // A held read waits (at most 20 s) until Release, as a slow database would.
    reading_ = true;
    changed_.notify_all();
    changed_.wait_for(lock, std::chrono::seconds(20), [&] { return !held_; });
    reading_ = false;
    std::vector<HistoryEntry> all;
    for (const auto& [url, entry] : entries_) all.push_back(entry);
    return all;
  }
  bool Clear() override {
    const std::lock_guard lock(mutex_);
    entries_.clear();
    return true;
  }
  bool TakeReplacedNotice() override {
    const std::lock_guard lock(mutex_);
    const bool was = replaced;
    replaced = false;
    return was;
  }

  // Makes the reads wait until Release, and tells when one has begun.
  void Hold() {
    const std::lock_guard lock(mutex_);
    held_ = true;
  }
  void Release() {
    const std::lock_guard lock(mutex_);
    held_ = false;
    changed_.notify_all();
  }
  bool WaitUntilReading(std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return reading_; });
  }

  bool replaced = false;

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool held_ = false;
  bool reading_ = false;
  std::map<std::string, HistoryEntry> entries_;
};

}  // namespace platform
