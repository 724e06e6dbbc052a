#include "platform/core/kept_engine_cookies.h"

#include <sqlite3.h>

#include <chrono>
#include <string_view>
#include <system_error>

#include "platform/core/scratch_folder.h"
#include "platform/core/sqlite_rows.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr const char* kWhere = "kept cookies";
constexpr std::string_view kCopyPrefix = ".cookies-read-";
// The engine counts time in microseconds since 1601-01-01 UTC.
constexpr std::int64_t kUnixEpochInEngineSeconds = 11644473600;
constexpr std::chrono::milliseconds kReadLimit{5000};

// The cookies of the database `file`; false when it cannot be read.
bool ReadCookies(const fs::path& file, std::vector<KeptCookie>& cookies, int& encrypted) {
  const char* sql =
      "SELECT name, value, host_key, path, is_secure, expires_utc, length(encrypted_value)"
      " FROM cookies WHERE top_frame_site_key = ''";
  return ReadRows(file, sql, kReadLimit, nullptr, [&](sqlite3_stmt* stmt) {
    KeptCookie cookie{ColumnText(stmt, 0),
                      ColumnText(stmt, 1),
                      ColumnText(stmt, 2),
                      ColumnText(stmt, 3),
                      sqlite3_column_int(stmt, 4) != 0,
                      0};
    if (cookie.value.empty() && sqlite3_column_int(stmt, 6) > 0) {
      ++encrypted;
      return;
    }
    if (cookie.path.empty()) cookie.path = "/";
    const std::int64_t expires = sqlite3_column_int64(stmt, 5);
    if (expires > 0) cookie.expiry_unix_s = expires / 1000000 - kUnixEpochInEngineSeconds;
    cookies.push_back(std::move(cookie));
  });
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
