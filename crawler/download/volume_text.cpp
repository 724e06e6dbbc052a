/*
 * Formats kilobytes by integer division and remainder, so 2,049 gives "2.1Mbytes".
 */
#include "crawler/download/volume_text.h"

namespace zarn {

std::string VolumeText(std::int64_t volume_kb) {
  // 1,024 itself still prints as "1024Kbytes".
  if (volume_kb < 1025) return std::to_string(volume_kb) + "Kbytes";
  return std::to_string(volume_kb / 1024) + "." + std::to_string(volume_kb % 1024) + "Mbytes";
}

}  // namespace zarn
