#pragma once

#include <string>
#include <string_view>

namespace platform::xml_detail {

// The encoding named in the XML declaration at the start of `bytes` (an ASCII-compatible
// code set); empty when none is.
std::string_view DeclaredEncoding(std::string_view bytes);

// The bytes of a feed as UTF-8 without a byte-order mark. The code set is the mark's (UTF-8,
// UTF-16 or UTF-32 in either byte order), else UTF-16 or UTF-32 told by the zero bytes around
// the first character, else the one the XML declaration names, else `http_charset`, else
// UTF-8 when the bytes are valid UTF-8, else the Japanese code set they are in. A label that
// names no known code set is passed over. Bytes that do not decode become U+FFFD. Pure; any
// thread.
std::string FeedToUtf8(std::string_view bytes, std::string_view http_charset);

}  // namespace platform::xml_detail
