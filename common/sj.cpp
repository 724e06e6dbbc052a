#include "common/sj.h"

#include <map>
#include <mutex>
#include <string_view>

#include "common/codeset.h"

namespace common {

const std::string& Sj(const char* utf8_literal) {
  static std::mutex mutex;
  // Keyed by the literal's address first (the common case), with its text as the fallback so
  // that equal literals from different translation units share one entry.
  static std::map<std::string, std::string, std::less<>> cache;
  std::lock_guard lock(mutex);
  std::string_view key(utf8_literal);
  auto it = cache.find(key);
  if (it == cache.end()) it = cache.emplace(std::string(key), Utf8ToCp932(key)).first;
  return it->second;  // std::map nodes never move, so the reference stays valid
}

}  // namespace common
