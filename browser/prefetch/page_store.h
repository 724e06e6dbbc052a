#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "browser/prefetch/store_entry.h"
#include "browser/prefetch/wall_clock.h"
#include "platform/failure_log.h"

namespace vorlane {

// The prefetched pages and images: one file per address in one folder, and an index of them
// ("index" in the folder: the address, file, content type, code set, final address, times and
// kind of each). An entry is created (a file name to write the content into), committed (it
// becomes visible) or dropped. Changes are appended to the index as they are made, and the
// index is rewritten whole (beside it, then renamed into place) when the store opens and when
// the appended changes outgrow it. An index that cannot be read is started again empty, and the
// files it no longer names are removed. Above the size cap the oldest non-sticky entries go
// first, then the oldest sticky ones. Nothing is written outside the folder: file names are made
// here, never taken from an address. Once a write to the folder fails the store stops taking
// entries for the rest of the run (Usable() false); looking up what it has goes on. Any thread.
class PageStore {
 public:
  static constexpr std::uint64_t kDefaultCapBytes = 256ull * 1024 * 1024;

  // Opens the store in `folder`, creating the folder; the clock must outlive the store, and so
  // must `log`, where a store that cannot be written is told (standard error when null).
  PageStore(std::filesystem::path folder, const WallClock& clock,
            std::uint64_t cap_bytes = kDefaultCapBytes, platform::FailureLog* log = nullptr);
  PageStore(const PageStore&) = delete;
  PageStore& operator=(const PageStore&) = delete;

  bool Usable() const { return usable_.load(); }
  const std::filesystem::path& Folder() const { return folder_; }
  const WallClock& Clock() const { return clock_; }

  std::optional<StoreEntry> LookUp(std::string_view url) const;
  // A new file in the folder for the content of `url`, named with `extension` (letters and
  // digits only are kept); nullopt when the address holds control characters or the store is
  // not usable. The file does not exist yet.
  std::optional<std::filesystem::path> CreateEntry(std::string_view url,
                                                   std::string_view extension);
  // Makes `entry` visible with the content written into `file` (from CreateEntry); its `file`
  // and `size` are taken from there. Replaces an entry of the same address. False, and the file
  // removed, when the content cannot be read or the index cannot be written.
  bool CommitEntry(const std::filesystem::path& file, StoreEntry entry);
  // Records that `url` ended at `final_url`, which is committed already.
  bool CommitAlias(std::string_view url, std::string_view final_url);
  // Removes a file of an entry that was never committed.
  void DiscardFile(const std::filesystem::path& file);
  // The content of a committed entry; nullopt for an alias or a file that went missing.
  std::optional<std::string> ReadContent(const StoreEntry& entry) const;

  std::uint64_t TotalBytes() const;

 private:
  void Open();
  bool WriteWholeIndex();                // under mutex_
  bool Append(const std::string& line);  // under mutex_
  void CompactIfLong();                  // under mutex_
  void Insert(StoreEntry entry);         // under mutex_
  void Drop(const std::string& url);     // under mutex_
  // Drops entries, oldest first, until the cap holds; returns their addresses. Under mutex_.
  std::vector<std::string> MakeRoom();
  bool InFolder(const std::filesystem::path& file) const;
  void Fail();

  const std::filesystem::path folder_;
  const std::filesystem::path index_path_;
  const WallClock& clock_;
  const std::uint64_t cap_bytes_;
  platform::FailureLog* const log_;
  std::atomic<bool> usable_{true};

  mutable std::mutex mutex_;
  std::map<std::string, StoreEntry, std::less<>> entries_;
  // Addresses in the order they were committed, per kind; an address that was committed again
  // or dropped since is skipped when its turn comes (its sequence number no longer matches).
  struct Turn {
    std::string url;
    std::uint64_t sequence;
  };
  std::deque<Turn> order_plain_;
  std::deque<Turn> order_sticky_;
  std::map<std::string, std::uint64_t, std::less<>> sequence_of_;
  std::uint64_t next_sequence_ = 0;
  std::uint64_t total_bytes_ = 0;
  std::size_t index_lines_ = 0;
  std::uint64_t next_file_ = 0;
};

}  // namespace vorlane
