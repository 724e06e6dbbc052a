#pragma once

#include <atomic>
#include <chrono>

struct sqlite3;

namespace platform {

// Bounds the statements run on one SQLite connection while it lives: once `limit` has passed
// since its creation, or `stop` (when given) is set, the statement running is interrupted
// (SQLITE_INTERRUPT). A crafted database (a recursive view in place of a table) can otherwise
// keep a query running for ever. The thread that uses the connection only; the connection
// outlives it.
class SqliteTimeLimit {
 public:
  SqliteTimeLimit(sqlite3* db, std::chrono::milliseconds limit,
                  const std::atomic<bool>* stop = nullptr);
  ~SqliteTimeLimit();
  SqliteTimeLimit(const SqliteTimeLimit&) = delete;
  SqliteTimeLimit& operator=(const SqliteTimeLimit&) = delete;

  // Whether a statement was interrupted for the limit or the stop.
  bool Expired() const { return expired_; }

 private:
  static int Check(void* self);

  sqlite3* db_;
  std::chrono::steady_clock::time_point deadline_;
  const std::atomic<bool>* stop_;
  bool expired_ = false;
};

}  // namespace platform
