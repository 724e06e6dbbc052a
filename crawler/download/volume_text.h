#pragma once

#include <cstdint>
#include <string>

namespace zarn {

// Status panel 4's volume: below 1,025 KB the kilobytes and "Kbytes"; above, the whole
// megabytes, ".", the remaining kilobytes and "Mbytes" (1,536 KB is "1.512Mbytes"). Pure.
std::string VolumeText(std::int64_t volume_kb);

}  // namespace zarn
