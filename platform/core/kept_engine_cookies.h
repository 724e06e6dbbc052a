#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/failure_log.h"

namespace platform {

// One cookie the web engine kept in its profile folder from an earlier run.
struct KeptCookie {
  std::string name;
  std::string value;
  std::string domain;  // ".example.com" for a domain cookie, the host alone for a host cookie
  std::string path;
  bool secure = false;
  std::int64_t expiry_unix_s = 0;  // 0: a session cookie
};

// The cookies the web engine kept in `profile_folder` (its "Cookies" database), so that a copy
// of the user's cookies can begin with them: the engine loads them for its own requests but
// tells them to nobody. Read it before the engine opens the profile. The database is read from
// a copy (with its journal, so that a write cut off by a crash is rolled back) in a scratch
// folder inside the profile folder, which only the user can enter. Cookies tied to a top frame
// and cookies whose value the engine encrypted are left out. No file: none; a file that cannot
// be read is written to `log` and gives none.
std::vector<KeptCookie> ReadKeptEngineCookies(const std::filesystem::path& profile_folder,
                                              FailureLog* log);

}  // namespace platform
