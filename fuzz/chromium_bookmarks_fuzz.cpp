// A Chromium-family "Bookmarks" file: any bytes read as bookmarks or as unreadable, never a
// throw out of the reader.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/core/local_browser_bookmarks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  platform::ReadChromiumBookmarksText(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
