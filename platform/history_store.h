#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// One address of the browsing history: its URL (percent-encoded ASCII), its title (CP932) and
// the time of its last visit (Unix seconds, UTC).
struct HistoryEntry {
  std::string url;
  std::string title;
  std::int64_t last_visit = 0;
  bool operator==(const HistoryEntry&) const = default;
};

// The browsing history the browser keeps of its own, one entry per address. Any thread may call
// it, one call at a time (the store serialises them: the UI thread records visits while a worker
// reads the history for a list); the store owns its database. Nothing throws: a write that fails
// is dropped, a read that fails gives nothing.
class HistoryStore {
 public:
  virtual ~HistoryStore() = default;
  // Records a visit of `url` at `when`: a new entry, or the known one with the new time and,
  // when `title` is not empty, the new title.
  virtual void RecordVisit(const std::string& url, const std::string& title, std::int64_t when) = 0;
  // Every entry, in no particular order.
  virtual std::vector<HistoryEntry> Entries() = 0;
  // Removes every entry; false when that failed.
  virtual bool Clear() = 0;
  // True once after the store found its database damaged, moved it aside and began a new one.
  virtual bool TakeReplacedNotice() = 0;
};

}  // namespace platform
