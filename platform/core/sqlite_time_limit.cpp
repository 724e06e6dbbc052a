/*
 * Interrupts long queries through SQLite's progress handler, installed by the constructor and
 * removed by the destructor.
 */
#include "platform/core/sqlite_time_limit.h"

#include <sqlite3.h>

namespace platform {
namespace {

// How many virtual-machine steps pass between two looks at the clock.
constexpr int kStepsBetweenChecks = 10000;

}  // namespace

SqliteTimeLimit::SqliteTimeLimit(sqlite3* db, std::chrono::milliseconds limit,
                                 const std::atomic<bool>* stop)
    : db_(db), deadline_(std::chrono::steady_clock::now() + limit), stop_(stop) {
  // SQLite keeps this pointer, so the object must not move. A null connection is accepted and
  // ignored.
  if (db_ != nullptr) sqlite3_progress_handler(db_, kStepsBetweenChecks, &Check, this);
}

SqliteTimeLimit::~SqliteTimeLimit() {
  if (db_ != nullptr) sqlite3_progress_handler(db_, 0, nullptr, nullptr);
}

int SqliteTimeLimit::Check(void* self) {
  auto* limit = static_cast<SqliteTimeLimit*>(self);
  if ((limit->stop_ != nullptr && limit->stop_->load()) ||
      std::chrono::steady_clock::now() >= limit->deadline_) {
    limit->expired_ = true;
  }
  // A nonzero result interrupts the statement; expired_ stays set, so later checks interrupt too.
  return limit->expired_ ? 1 : 0;
}

}  // namespace platform
