#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace common {

// The comma text of a string list, as stored in one INI value or sent as one hand-off item.
// Writing: items joined by ","; an item holding a blank, a control character, a double quote
// or a comma is quoted with inner quotes doubled; exactly one empty item is written as "".
std::string WriteCommaText(const std::vector<std::string>& items);
// Reading: leading blanks and controls skipped; a quoted field runs to its closing quote
// (doubled quotes stand for one); an unquoted field ends at a comma, blank or control
// character; blanks after a field are skipped; a comma at the end adds a final empty item.
std::vector<std::string> ReadCommaText(std::string_view text);

// The history-list reading rule of the stored drop-down histories: every double quote is
// deleted, the text is split at every comma and empty pieces are dropped.
std::vector<std::string> ReadHistoryList(std::string_view text);

}  // namespace common
