#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace common {

// The names under which the browser hands a list to the crawler. The crawler serves one topic
// under its service name; the browser pokes the address list, then the search words.
inline constexpr std::string_view kHandoffTopic = "DdeServer_zarn1";
inline constexpr std::string_view kHandoffAddressItem = "DdeServerItem1";
inline constexpr std::string_view kHandoffWordsItem = "DdeServerItem2";

// The service a program serves under and is addressed by: its file name up to its first "."
// ("zarn" for ".../zarn" and for "zarn.bin").
std::string HandoffServiceName(const std::filesystem::path& program);

// The first line of a poked text: everything before its first CR or LF.
std::string_view FirstLine(std::string_view text);

}  // namespace common
