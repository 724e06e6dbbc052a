#pragma once

#include <string>
#include <string_view>

namespace common {

enum class CodeSet { kUnknown, kUtf8, kCp932, kEucJp, kIso2022Jp };

// Conversions between the internal CP932 text and the code sets met at the edges. All are
// pure and thread-safe. Characters CP932 cannot hold become "?". U+301C and U+2212 map to the
// CP932 wave dash and full-width minus.
std::string Cp932ToUtf8(std::string_view cp932);
std::string Utf8ToCp932(std::string_view utf8);
std::string EucJpToCp932(std::string_view euc);
std::string Iso2022JpToCp932(std::string_view jis);
// Converts bytes of the given code set to CP932 (kUnknown and kCp932 pass through).
std::string ToCp932(std::string_view bytes, CodeSet from);

// Maps a charset label ("Shift_JIS", "x-sjis", "EUC-JP", "utf-8", ...) to a code set.
CodeSet CodeSetFromLabel(std::string_view label);

// Detects the code set of a page in fixed steps: byte-order mark, the declared charset
// (`declared`, e.g. from an HTTP header; then a meta tag or XML declaration inside the bytes),
// strict UTF-8, ESC sequences of ISO-2022-JP, strict CP932 against EUC-JP decoding, and ICU's
// detector only to break a tie. Pure ASCII comes back as kCp932.
CodeSet DetectCodeSet(std::string_view bytes, std::string_view declared = {});

}  // namespace common
