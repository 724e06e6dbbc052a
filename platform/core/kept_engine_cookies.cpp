#include "platform/core/kept_engine_cookies.h"

#include <sqlite3.h>

#include <chrono>
#include <string_view>
#include <system_error>

#include "platform/core/scratch_folder.h"
#include "platform/core/sqlite_time_limit.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr const char* kWhere = "kept cookies";
constexpr std::string_view kCopyPrefix = ".cookies-read-";
// The engine counts time in microseconds since 1601-01-01 UTC.
constexpr std::int64_t kUnixEpochInEngineSeconds = 11644473600;
constexpr std::chrono::milliseconds kReadLimit{5000};

std::string Column(sqlite3_stmt* stmt, int index) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, index));
  return text ? std::string(text) : std::string();
}

// The cookies of the database `file`; false when it cannot be read.
bool ReadCookies(const fs::path& file, std::vector<KeptCookie>& cookies, int& encrypted) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    sqlite3_close_v2(db);
    return false;
  }
  const SqliteTimeLimit bounded(db, kReadLimit);
  sqlite3_stmt* stmt = nullptr;
  const char* sql =
      "SELECT name, value, host_key, path, is_secure, expires_utc, length(encrypted_value)"
      " FROM cookies WHERE top_frame_site_key = ''";
  bool read = false;
  if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK) {
    int code;
    while ((code = sqlite3_step(stmt)) == SQLITE_ROW) {
      KeptCookie cookie{Column(stmt, 0),
                        Column(stmt, 1),
                        Column(stmt, 2),
                        Column(stmt, 3),
                        sqlite3_column_int(stmt, 4) != 0,
                        0};
      if (cookie.value.empty() && sqlite3_column_int(stmt, 6) > 0) {
        ++encrypted;
        continue;
      }
      if (cookie.path.empty()) cookie.path = "/";
      const std::int64_t expires = sqlite3_column_int64(stmt, 5);
      if (expires > 0) cookie.expiry_unix_s = expires / 1000000 - kUnixEpochInEngineSeconds;
      cookies.push_back(std::move(cookie));
    }
    read = code == SQLITE_DONE && !bounded.Expired();
  }
  sqlite3_finalize(stmt);
  sqlite3_close_v2(db);
  return read;
}

// A start killed while it read leaves its copy of the user's cookies behind: the next start
// removes it, so no second copy of them outlives the read.
void RemoveStaleCopies(const fs::path& profile_folder) {
  std::error_code error;
  for (fs::directory_iterator it(profile_folder, error), end; !error && it != end;
       it.increment(error)) {
    if (!it->path().filename().string().starts_with(kCopyPrefix)) continue;
    std::error_code remove_error;
    fs::remove_all(it->path(), remove_error);
  }
}

}  // namespace

std::vector<KeptCookie> ReadKeptEngineCookies(const fs::path& profile_folder, FailureLog* log) {
  RemoveStaleCopies(profile_folder);
  const fs::path file = profile_folder / "Cookies";
  std::error_code error;
  if (!fs::exists(file, error)) return {};
  const ScratchFolder scratch(profile_folder, kCopyPrefix);
  const std::optional<fs::path> copy = scratch.CopyDatabase(file, "-journal");
  if (!copy) {
    WriteFailure(log, kWhere, "cannot copy " + file.string());
    return {};
  }
  std::vector<KeptCookie> cookies;
  int encrypted = 0;
  if (!ReadCookies(*copy, cookies, encrypted)) {
    WriteFailure(log, kWhere, "cannot read " + file.string());
    return {};
  }
  if (encrypted > 0) {
    WriteFailure(log, kWhere,
                 std::to_string(encrypted) + " encrypted, left out of prefetch: " + file.string());
  }
  return cookies;
}

}  // namespace platform
