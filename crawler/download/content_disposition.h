#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zarn {

// The file name a Content-Disposition header value gives ("attachment; filename=…"): the
// extended `filename*` (charset'language'percent-encoding, UTF-8 or ISO-8859-1) is preferred
// over the plain `filename`, whose quoted form is unescaped; raw bytes that are not UTF-8 are
// read as ISO-8859-1. Only the last path segment is kept, so a name never names a folder.
// UTF-8; nullopt when the value names no usable file name (none, empty, ".", ".." or
// unreadable). Pure; any thread.
std::optional<std::string> ContentDispositionFileName(std::string_view header_value);

}  // namespace zarn
