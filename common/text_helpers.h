#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "common/date_time.h"

namespace common {

// Small text operations shared by both programs. All are pure functions of their arguments
// (UrlEncode's `pump` aside) and may be called from any thread.

// Removes \ / : * ? " < > | + ! from a text; nothing else changes (double-byte characters
// stay whole, even when a trail byte equals "\" or "|"; a lead byte before a byte that cannot
// be a trail byte is a single byte, and so is that byte). The result may be empty.
std::string CleanFileName(std::string_view text);

// CleanFileName of `text` for use as one name inside a folder: a NUL byte becomes "_", and an
// empty result, "." or ".." is "_", so the name always names a file in that folder.
std::string SafeFileName(std::string_view text);

// Percent-encodes bytes for a query: letters and digits kept, a space as "+" (plus) or "%20",
// every other byte as %XX with upper-case hex digits. `pump`, when given, is called before and
// after each byte (the UI thread lets pending events run there).
std::string UrlEncode(std::string_view bytes, bool plus, const std::function<void()>& pump = {});

// Shift_JIS to EUC-JP by the standard arithmetic, byte by byte. A byte that cannot start a
// character, a lead byte at the end or before a byte that cannot be a trail byte, and a code
// beyond JIS row 94 each become "?"; the byte after a broken lead byte is read on its own.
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
