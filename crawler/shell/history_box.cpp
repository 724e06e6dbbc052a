/*
 * Hands the box's items and text to the shared list routine; only a kMoved result writes the top
 * entry back into the text.
 */
#include "crawler/shell/history_box.h"

#include "common/history_list.h"

namespace zarn {

void AddToHistory(HistoryBox& box) {
  constexpr common::HistoryRule kRule{
      .limit = kHistoryLimit, .strip_line_breaks = false, .known_takes_new_spelling = true};
  if (common::AddToHistoryList(box.items, box.text, kRule) == common::HistoryChange::kMoved) {
    box.text = box.items.front();
  }
}

}  // namespace zarn
