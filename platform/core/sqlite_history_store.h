#pragma once

#include <filesystem>
#include <mutex>

#include "platform/history_store.h"

struct sqlite3;

namespace platform {

// HistoryStore in an SQLite database file (write-ahead log; the file and its log readable by
// the owner only). A database found damaged (not a database, corrupt) is renamed aside with
// its log files, a new one is begun and the write or read that found it is made again, so a
// visit is never lost to a broken file. Calls are serialised by a lock. A database that holds a
// view or a trigger counts as damaged (a crafted one could run for ever), and no statement runs
// longer than a few seconds.
class SqliteHistoryStore : public HistoryStore {
 public:
  explicit SqliteHistoryStore(std::filesystem::path file);
  ~SqliteHistoryStore() override;
  SqliteHistoryStore(const SqliteHistoryStore&) = delete;
  SqliteHistoryStore& operator=(const SqliteHistoryStore&) = delete;

  void RecordVisit(const std::string& url, const std::string& title, std::int64_t when) override;
  std::vector<HistoryEntry> Entries() override;
  bool Clear() override;
  bool TakeReplacedNotice() override;

 private:
  // The result code of opening (or creating) the database and its table.
  int Open();
  void Close();
  // Moves the damaged database aside and opens a new one.
  void Replace();
  // Runs `step` (returning an SQLite result code); a damaged database is replaced and the step
  // run once more. True when the step succeeded.
  template <typename Step>
  bool Run(Step step);

  std::mutex mutex_;  // held by every public call
  std::filesystem::path file_;
  sqlite3* db_ = nullptr;
  bool replaced_ = false;
};

}  // namespace platform
