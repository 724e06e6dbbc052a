/*
 * Reads a query's rows through a callback, on a connection opened and closed within the call.
 */
#include "platform/core/sqlite_rows.h"

#include <sqlite3.h>

#include "platform/core/sqlite_time_limit.h"

namespace platform {

std::string ColumnText(sqlite3_stmt* stmt, int index) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, index));
  return text ? std::string(text) : std::string();
}

bool ReadRows(const std::filesystem::path& file, const char* sql, std::chrono::milliseconds limit,
              const std::atomic<bool>* stop, const std::function<void(sqlite3_stmt*)>& on_row) {
  sqlite3* db = nullptr;
  // Without SQLITE_OPEN_CREATE a missing file is an error and no empty database appears.
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    // A failed open can still leave a connection to release.
    sqlite3_close_v2(db);
    return false;
  }
  bool read = false;
  {
    const SqliteTimeLimit bounded(db, limit, stop);
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK) {
      int code;
      while ((code = sqlite3_step(stmt)) == SQLITE_ROW) on_row(stmt);
      read = code == SQLITE_DONE && !bounded.Expired();
    }
    // The statement is finalised, and then the time limit's handler removed, before the connection
    // closes.
    sqlite3_finalize(stmt);
  }
  sqlite3_close_v2(db);
  return read;
}

}  // namespace platform
