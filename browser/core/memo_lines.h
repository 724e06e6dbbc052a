#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vorlane {

// A memo's lines from its text and back, as the dialogs' list memos hold their entries: lines
// end at LF (a CR before it is dropped); a final line break ends the last line rather than
// starting an empty one. CP932 or UTF-8 alike (LF is never a trail byte).
std::vector<std::string> MemoLines(std::string_view text);
std::string MemoText(const std::vector<std::string>& lines);

}  // namespace vorlane
