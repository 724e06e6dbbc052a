#pragma once

#include <string_view>

namespace zarn {

// A page-like link: its UrlExt is "html", "htm", "ex", "jsp", "cfm", "php3", "php" or "cgi".
// Any other type is a file type. Pure; any thread.
bool IsPageLikeUrl(std::string_view url);

}  // namespace zarn
