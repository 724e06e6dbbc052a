/*
 * Keeps one row for each URL, with titles stored as UTF-8 and handed out as CP932. The calls that
 * touch the database pass a step to Run, which bounds its time and, when the result code means
 * damage, calls Replace and repeats the step once. Replace also sets replaced_, which
 * TakeReplacedNotice reports once and resets. A step must therefore be repeatable, use db_ as it
 * stands at that moment and return an SQLite result code.
 */
#include "platform/core/sqlite_history_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <string_view>
#include <system_error>

#include "common/codeset.h"
#include "platform/core/sqlite_time_limit.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSchema =
    "PRAGMA journal_mode=WAL;"
    "PRAGMA synchronous=NORMAL;"
    "CREATE TABLE IF NOT EXISTS visits("
    " url TEXT PRIMARY KEY NOT NULL,"
    " title TEXT NOT NULL DEFAULT '',"
    " last_visit INTEGER NOT NULL);";

// No statement on the history runs longer than this: the window waits for it.
constexpr std::chrono::milliseconds kStatementLimit{3000};

// A result code of our own for a database that holds more than the history's table: a view or
// a trigger (a crafted file can make either run for ever).
constexpr int kForeignSchema = SQLITE_CORRUPT;

// Whether the database holds only what the history made: the `visits` table, no view and no
// trigger.
int CheckSchema(sqlite3* db) {
  sqlite3_stmt* stmt = nullptr;
  // The count is 0 for a new, empty database as well as for one the history made, so both pass. An
  // object named visits that is not a table, such as an index, is counted too.
  int code = sqlite3_prepare_v2(db,
                                "SELECT count(*) FROM sqlite_master WHERE type IN ('view', "
                                "'trigger') OR (name = 'visits' AND type <> 'table')",
                                -1, &stmt, nullptr);
  if (code == SQLITE_OK) {
    code = sqlite3_step(stmt);
    // A count above 0 becomes kForeignSchema, which Damaged recognises, so such a file is replaced
    // like a corrupt one. Other codes pass through unchanged.
    code =
        code == SQLITE_ROW ? (sqlite3_column_int(stmt, 0) == 0 ? SQLITE_OK : kForeignSchema) : code;
  }
  sqlite3_finalize(stmt);
  return code;
}

bool Damaged(int code) {
  // The low byte of an extended result code is its primary code: SQLITE_CORRUPT_VTAB is 267, and
  // 267 & 0xff is 11, SQLITE_CORRUPT.
  const int primary = code & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// One prepared statement, finalised when it goes.
class Statement {
 public:
  Statement(sqlite3* db, std::string_view sql) {
    // A null connection, left when opening failed, gives SQLITE_CANTOPEN. That does not count as
    // damage, so Run reports failure without replacing the file.
    code_ = db ? sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr)
               : SQLITE_CANTOPEN;
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  int code() const { return code_; }
  sqlite3_stmt* get() const { return stmt_; }
  void Bind(int index, const std::string& text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the string need not outlive this call.
    sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  }
  std::string Column(int index) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, index));
    // The byte count is asked for after the text, so it is the length of the UTF-8 form; NULL
    // becomes an empty string.
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, index)))
                : std::string();
  }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  int code_ = SQLITE_OK;
};

// Creates `file` for its owner only, or makes an existing one so.
void MakeOwnerOnly(const fs::path& file) {
  // The mode given to open counts only when the file is created, so fchmod sets it on an existing
  // one. This comes before SQLite opens the file, as SQLite gives the log files the database's
  // permissions.
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd >= 0) {
    ::fchmod(fd, 0600);
    ::close(fd);
  }
}

}  // namespace

SqliteHistoryStore::SqliteHistoryStore(fs::path file) : file_(std::move(file)) {
  // Only damage leads to a replacement; a locked or unreachable file is left in place.
  if (Damaged(Open())) Replace();
}

SqliteHistoryStore::~SqliteHistoryStore() { Close(); }

int SqliteHistoryStore::Open() {
  MakeOwnerOnly(file_);
  if (sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK) {
    // The code must be read before Close, which releases the connection that holds it.
    const int code = db_ ? sqlite3_extended_errcode(db_) : SQLITE_CANTOPEN;
    Close();
    return code;
  }
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, 2000);
  const SqliteTimeLimit bounded(db_, kStatementLimit);
  // The check comes before kSchema, so nothing is written to a database that is about to be moved
  // aside.
  const int code = CheckSchema(db_);
  if (code != SQLITE_OK) return code;
  return sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr);
}

void SqliteHistoryStore::Close() {
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

void SqliteHistoryStore::Replace() {
  Close();
  // The damaged file keeps its content for whoever wants to look at it, under a new name.
  const std::string stamp = std::to_string(static_cast<long long>(std::time(nullptr)));
  fs::path aside = file_;
  aside += ".damaged-" + stamp;
  std::error_code error;
  // Two replacements within one second share a stamp, so a number is added: ".damaged-1000", then
  // ".damaged-1000-1", then ".damaged-1000-2".
  for (int n = 1; fs::exists(aside, error); ++n) {
    aside = file_;
    aside += ".damaged-" + stamp + "-" + std::to_string(n);
  }
  // The log files must leave their old names, or SQLite would take them for the new database's
  // own.
  for (const char* suffix : {"-wal", "-shm"}) {
    fs::path from = file_;
    from += suffix;
    fs::path to = aside;
    to += suffix;
    if (fs::exists(from, error)) fs::rename(from, to, error);
  }
  fs::rename(file_, aside, error);
  // If the rename fails the file is deleted, since Open would otherwise find the same damaged
  // database again.
  if (error) fs::remove(file_, error);
  replaced_ = true;
  Open();
}

template <typename Step>
bool SqliteHistoryStore::Run(Step step) {
  const auto bounded_step = [&] {
    // Each attempt needs its own limit, because Replace closes the connection the first one was
    // set on. It ends with the attempt, before that connection is closed.
    const SqliteTimeLimit bounded(db_, kStatementLimit);
    return step();
  };
  int code = bounded_step();
  if (Damaged(code)) {
    Replace();
    code = bounded_step();
  }
  return code == SQLITE_OK || code == SQLITE_DONE;
}

void SqliteHistoryStore::RecordVisit(const std::string& url, const std::string& title,
                                     std::int64_t when) {
  const std::lock_guard lock(mutex_);
  const std::string title_utf8 = common::Cp932ToUtf8(title);
  Run([&] {
    // A repeated URL updates its row. An empty title keeps the stored one: "News" followed by ""
    // stays "News", while last_visit still takes the new time.
    Statement insert(db_,
                     "INSERT INTO visits(url, title, last_visit) VALUES(?1, ?2, ?3)"
                     " ON CONFLICT(url) DO UPDATE SET last_visit = excluded.last_visit,"
                     " title = CASE WHEN excluded.title <> '' THEN excluded.title ELSE title END");
    if (insert.code() != SQLITE_OK) return insert.code();
    insert.Bind(1, url);
    insert.Bind(2, title_utf8);
    sqlite3_bind_int64(insert.get(), 3, when);
    return sqlite3_step(insert.get());
  });
}

std::vector<HistoryEntry> SqliteHistoryStore::Entries() {
  const std::lock_guard lock(mutex_);
  std::vector<HistoryEntry> entries;
  Run([&] {
    // The first attempt may have read some rows before it met the damage, so the second starts
    // from an empty list.
    entries.clear();
    Statement select(db_, "SELECT url, title, last_visit FROM visits");
    if (select.code() != SQLITE_OK) return select.code();
    int code;
    while ((code = sqlite3_step(select.get())) == SQLITE_ROW) {
      entries.push_back({select.Column(0), common::Utf8ToCp932(select.Column(1)),
                         sqlite3_column_int64(select.get(), 2)});
    }
    return code;
  });
  return entries;
}

bool SqliteHistoryStore::Clear() {
  const std::lock_guard lock(mutex_);
  return Run([&] {
    return db_ ? sqlite3_exec(db_, "DELETE FROM visits", nullptr, nullptr, nullptr)
               : SQLITE_CANTOPEN;
  });
}

bool SqliteHistoryStore::TakeReplacedNotice() {
  const std::lock_guard lock(mutex_);
  const bool replaced = replaced_;
  replaced_ = false;
  return replaced;
}

}  // namespace platform
