#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/history_store.h"

namespace platform {

// A history kept in memory, one entry per address, as the SQLite store keeps it. A test may
// have it report a replaced database once.
class FakeHistoryStore : public HistoryStore {
 public:
  void RecordVisit(const std::string& url, const std::string& title, std::int64_t when) override {
    HistoryEntry& entry = entries_[url];
    entry.url = url;
    if (!title.empty()) entry.title = title;
    entry.last_visit = when;
  }
  std::vector<HistoryEntry> Entries() override {
    std::vector<HistoryEntry> all;
    for (const auto& [url, entry] : entries_) all.push_back(entry);
    return all;
  }
  bool Clear() override {
    entries_.clear();
    return true;
  }
  bool TakeReplacedNotice() override {
    const bool was = replaced;
    replaced = false;
    return was;
  }

  bool replaced = false;

 private:
  std::map<std::string, HistoryEntry> entries_;
};

}  // namespace platform
