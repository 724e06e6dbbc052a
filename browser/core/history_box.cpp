/*
 * Runs a box's text through the shared history-list rule, syncs text and selection with the
 * result, and sizes the drop-down from measured entries.
 */
#include "browser/core/history_box.h"

#include <algorithm>

#include "common/history_list.h"

namespace vorlane {

void RecordInHistory(HistoryBox& box) {
  constexpr common::HistoryRule kComboaddRule{
      .limit = kHistoryLimit, .strip_line_breaks = true, .known_takes_new_spelling = false};
  if (common::AddToHistoryList(box.entries, box.text, kComboaddRule) ==
      common::HistoryChange::kMoved) {
    // The stored spelling wins: typing "ABC" when "abc" is listed turns the text into "abc".
    box.text = box.entries.front();
    box.selected = 0;
  }
}

int DropDownWidth(const std::vector<std::string>& entries,
                  const std::function<int(const std::string&)>& measure, int scroll_bar_width) {
  constexpr std::size_t kShownAtOnce = 25;
  int widest = 0;
  for (const std::string& entry : entries) widest = std::max(widest, measure(entry));
  int width = widest + 4;
  // 25 entries add nothing; 26 do.
  if (entries.size() > kShownAtOnce) width += scroll_bar_width;
  return width;
}

}  // namespace vorlane
