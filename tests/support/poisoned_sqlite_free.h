#pragma once

#include <sqlite3.h>

#include <cstring>

namespace testing_support {

// While it lives, SQLite's memory is overwritten as it is freed, so that a use of a closed
// connection (a call on the handle after sqlite3_close_v2) reads garbage and crashes instead
// of passing unseen: the library itself is not built with the address checks. SQLite is shut
// down and started again around it; no connection may be open when it is made or goes.
class PoisonedSqliteFree {
 public:
  PoisonedSqliteFree() {
    sqlite3_shutdown();
    sqlite3_config(SQLITE_CONFIG_GETMALLOC, &System());
    sqlite3_mem_methods poisoned = System();
    poisoned.xFree = [](void* block) {
      if (block != nullptr)
        std::memset(block, 0xA5, static_cast<std::size_t>(System().xSize(block)));
      System().xFree(block);
    };
    sqlite3_config(SQLITE_CONFIG_MALLOC, &poisoned);
    sqlite3_initialize();
  }
  ~PoisonedSqliteFree() {
    sqlite3_shutdown();
    sqlite3_config(SQLITE_CONFIG_MALLOC, &System());
    sqlite3_initialize();
  }
  PoisonedSqliteFree(const PoisonedSqliteFree&) = delete;
  PoisonedSqliteFree& operator=(const PoisonedSqliteFree&) = delete;

 private:
  // SQLite's own allocator, which the poisoned one calls (its free takes no context).
  static sqlite3_mem_methods& System() {
    static sqlite3_mem_methods methods{};
    return methods;
  }
};

}  // namespace testing_support
