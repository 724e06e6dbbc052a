#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zarn {

// The lines of a multi-line edit (the proxy, avoid, only, no-priority and priority lists) and
// back. A line break is CR LF, LF or CR; a text ending in a line break has no empty last line.
// Pure; any thread.
std::vector<std::string> SplitMemoLines(std::string_view text);
std::string JoinMemoLines(const std::vector<std::string>& lines);  // joined with "\n"

}  // namespace zarn
