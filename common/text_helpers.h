#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "common/date_time.h"

namespace common {

// Removes \ / : * ? " < > | + ! from a text; nothing else changes.
std::string CleanFileName(std::string_view text);

// Percent-encodes bytes for a query: letters and digits kept, a space as "+" (plus) or "%20",
// every other byte as %XX with upper-case hex digits. `pump`, when given, is called before and
// after each byte (the UI thread lets pending events run there).
std::string UrlEncode(std::string_view bytes, bool plus, const std::function<void()>& pump = {});

// Shift_JIS to EUC-JP by the standard arithmetic, byte by byte.
std::string SjisToEuc(std::string_view sjis);

// The proxy for `protocol` from the system's proxy text (see platform/system.h); empty when
// the system reported none (nullopt).
std::string SystemProxy(std::string_view protocol, const std::optional<std::string>& proxy_text);

// The online state as the system reports it (reason flags are not consulted).
inline bool IsOnline(bool system_reports_connected) { return system_reports_connected; }

// A file time from the platform: nanoseconds since the Unix epoch, UTC; 0 is the zero time.
struct FileTime {
  std::int64_t unix_ns = 0;
};
// The local date-time of a file time; the zero date-time for a zero file time.
DateTime FileTimeToDateTime(FileTime file_time);

}  // namespace common
