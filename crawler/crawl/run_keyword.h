#pragma once

#include <string>
#include <string_view>

namespace zarn {

// The keyword of a run for file and folder names: the displayed keyword with every tab, "\",
// "/", ".", "*", "?", double quote, "<", ">", "|", ":" and ";" removed (a trail byte that
// equals one of them stays). CP932; pure.
std::string FolderKeywordOf(std::string_view display_keyword);

// The keyword as the search engine slot wants it in its URL: by the slot's code "u" in UTF-8,
// "e" in EUC-JP, otherwise in Shift_JIS; then percent-encoded with a blank as "+". Pure.
std::string EncodeSearchKeyword(std::string_view display_keyword, std::string_view code);

}  // namespace zarn
