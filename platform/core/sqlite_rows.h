#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

struct sqlite3_stmt;

namespace platform {

// The text of column `index` of the row `stmt` stands on; "" for NULL.
std::string ColumnText(sqlite3_stmt* stmt, int index);

// Runs the query `sql` on the SQLite database `file` and hands each row to `on_row`, within
// `limit` and until `stop` (when given) is set (see SqliteTimeLimit). The file is opened for
// writing, so that a copy taken with its journal rolls back a write cut off by a crash: meant
// for a private copy of another program's database. False when the file cannot be opened, the
// query cannot be prepared, or the rows did not run to their end (an error, the limit, the
// stop); the rows handed on before stay handed on.
bool ReadRows(const std::filesystem::path& file, const char* sql, std::chrono::milliseconds limit,
              const std::atomic<bool>* stop, const std::function<void(sqlite3_stmt*)>& on_row);

}  // namespace platform
