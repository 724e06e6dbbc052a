#pragma once

#include <cstdint>
#include <string_view>

#include "crawler/crawl/worker_settings.h"

namespace zarn {

// Whether a file of `type` (UrlExt of its URL) and `size` bytes is wanted: for at least one
// file type the size reaches the type's minimum and `type` occurs in the type's extension list
// (a substring test, so "ex" matches a list holding "exe"); with `use_collect` the type's
// check box must be checked too. A size of -1 (unknown) is below every minimum. Pure.
bool WantedType(const DownloadWorkerSettings& settings, std::string_view type, std::int64_t size,
                bool use_collect);

// Whether `size` exceeds the largest size (0 = no limit). Pure.
bool AboveSizeLimit(const DownloadWorkerSettings& settings, std::int64_t size);

}  // namespace zarn
