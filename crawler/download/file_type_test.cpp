/*
 * Judges a file by type and size against the worker's settings alone.
 */
#include "crawler/download/file_type_test.h"

namespace zarn {

bool WantedType(const DownloadWorkerSettings& settings, std::string_view type, std::int64_t size,
                bool use_collect) {
  for (std::size_t i = 0; i < kFileTypeCount; ++i) {
    if (use_collect && !settings.collect[i]) continue;
    if (size < settings.min_sizes[i]) continue;
    // An empty `type` is found in any list, so then the size decides.
    if (settings.extensions[i].find(type) != std::string::npos) return true;
  }
  return false;
}

bool AboveSizeLimit(const DownloadWorkerSettings& settings, std::int64_t size) {
  // A file exactly at the limit is still allowed.
  return settings.max_size_bytes != 0 && size > settings.max_size_bytes;
}

}  // namespace zarn
