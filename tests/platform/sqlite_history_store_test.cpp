/*
 * Runs SqliteHistoryStore on real files in temporary folders: visits are recorded, then read back
 * through the store or by looking at the files it leaves. Some tests put a damaged or hostile
 * database in place before the store opens it, and expect a fresh history holding the new visit
 * plus a notice that is given once. Sorted and ModeOf turn entries and file modes into values that
 * can be compared directly.
 */
#include "platform/core/sqlite_history_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Ordering by address keeps the comparison independent of the order in which Entries lists them.
std::vector<HistoryEntry> Sorted(std::vector<HistoryEntry> entries) {
  std::sort(entries.begin(), entries.end(),
            [](const HistoryEntry& a, const HistoryEntry& b) { return a.url < b.url; });
  return entries;
}

// A file that cannot be examined gives 0, which fails a comparison with 0600 instead of passing
// unnoticed.
mode_t ModeOf(const fs::path& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 0777) : 0;
}

class SqliteHistoryStoreTest : public ::testing::Test {
 protected:
  testing_support::TempDir dir_;
  // Built from dir_, so it has to be declared after it: members are initialised in the order of
  // declaration.
  fs::path file_ = dir_ / "Vn_history.sqlite";
};

TEST_F(SqliteHistoryStoreTest, KeepsOneEntryPerAddressAcrossReopeningAndClears) {
  {
    SqliteHistoryStore store(file_);
    store.RecordVisit("http://127.0.0.1/a", "\x93\xfa\x96\x7b", 100);  // 日本 in CP932
    store.RecordVisit("https://127.0.0.1/b", "B", 200);
    store.RecordVisit("http://127.0.0.1/a", "", 300);  // a visit without a title keeps it
    EXPECT_FALSE(store.TakeReplacedNotice());
  }
  // The first store was destroyed at the end of the block, so these entries can only come from the
  // file.
  SqliteHistoryStore store(file_);
  EXPECT_EQ(Sorted(store.Entries()),
            (std::vector<HistoryEntry>{{"http://127.0.0.1/a", "\x93\xfa\x96\x7b", 300},
                                       {"https://127.0.0.1/b", "B", 200}}));
  EXPECT_TRUE(store.Clear());
  EXPECT_TRUE(store.Entries().empty());
}

TEST_F(SqliteHistoryStoreTest, TheDatabaseAndItsLogAreTheOwnersOnly) {
  SqliteHistoryStore store(file_);
  store.RecordVisit("http://127.0.0.1/a", "A", 1);
  EXPECT_EQ(ModeOf(file_), 0600u);
  // The += operator appends to the file name itself, where / would start a new path component.
  fs::path wal = file_;
  wal += "-wal";
  // Looked for while the store is still open, since SQLite normally deletes the log when the last
  // connection closes.
  ASSERT_TRUE(fs::exists(wal));  // write-ahead logging
  EXPECT_EQ(ModeOf(wal), 0600u);
}

TEST_F(SqliteHistoryStoreTest, ADamagedDatabaseIsMovedAsideAndTheNewVisitKept) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  // The explicit length 16 keeps the NUL that ends SQLite's signature. With 84 more bytes the
  // second file is exactly 100 bytes long, the size of a database header, with no page content
  // after it.
  const Case cases[] = {
      {"not a database", std::string(8192, 'x')},
      {"a cut header", std::string("SQLite format 3\0", 16) + std::string(84, '\xff')},
  };
  for (const Case& c : cases) {
    // A folder for each case, so that the count of files moved aside starts at zero.
    testing_support::TempDir dir;
    const fs::path file = dir / "Vn_history.sqlite";
    testing_support::WriteFile(file, c.bytes);
    SqliteHistoryStore store(file);
    store.RecordVisit("http://127.0.0.1/new", "N", 5);
    EXPECT_EQ(store.Entries(), (std::vector<HistoryEntry>{{"http://127.0.0.1/new", "N", 5}}))
        << c.what;
    EXPECT_TRUE(store.TakeReplacedNotice()) << c.what;
    EXPECT_FALSE(store.TakeReplacedNotice()) << c.what;  // told once
    int aside = 0;
    for (const auto& entry : fs::directory_iterator(dir.path())) {
      const std::string name = entry.path().filename().string();
      // Log and shared-memory files moved along with the database carry the same prefix and must
      // not be counted as further copies.
      if (name.starts_with("Vn_history.sqlite.damaged-") && !name.ends_with("-wal") &&
          !name.ends_with("-shm")) {
        ++aside;
        // The damaged file is kept byte for byte, so nothing in it is lost by the replacement.
        EXPECT_EQ(testing_support::ReadFile(entry.path()), c.bytes) << c.what;
      }
    }
    EXPECT_EQ(aside, 1) << c.what;
  }
}

TEST_F(SqliteHistoryStoreTest, ACraftedDatabaseThatWouldRunForEverIsMovedAside) {
  // Neither recursion has an end. The view's ORDER BY needs all rows before it can give the first,
  // so reading would hang; the trigger's max(n) does the same to an insert. The test has no time
  // limit of its own, so it finishes only if the store breaks off such statements.
  const std::pair<const char*, const char*> cases[] = {
      {"a recursive view in place of the table",
       "CREATE VIEW visits AS WITH RECURSIVE r(url, title, last_visit) AS ("
       " SELECT 'http://127.0.0.1/', 't', 1 UNION ALL SELECT url, title, last_visit + 1 FROM r)"
       " SELECT * FROM r ORDER BY last_visit;"},
      {"a trigger that never ends",
       "CREATE TABLE visits(url TEXT PRIMARY KEY NOT NULL, title TEXT NOT NULL DEFAULT '',"
       " last_visit INTEGER NOT NULL);"
       "CREATE TRIGGER spin AFTER INSERT ON visits BEGIN"
       " WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r) SELECT max(n) FROM r;"
       " END;"},
  };
  for (const auto& [what, sql] : cases) {
    testing_support::TempDir dir;
    const fs::path file = dir / "Vn_history.sqlite";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << what;
    sqlite3_close(db);
    SqliteHistoryStore store(file);
    store.RecordVisit("http://127.0.0.1/new", "N", 5);
    EXPECT_EQ(store.Entries(), (std::vector<HistoryEntry>{{"http://127.0.0.1/new", "N", 5}}))
        << what;
    EXPECT_TRUE(store.TakeReplacedNotice()) << what;
  }
}

}  // namespace
}  // namespace platform
