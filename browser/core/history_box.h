#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vorlane {

// A drop-down box's text and its history entries, as `RecordInHistory` sees them. CP932 texts.
struct HistoryBox {
  std::string text;
  std::vector<std::string> entries;
  std::optional<std::size_t> selected;
};

// The most entries a history box keeps.
inline constexpr std::size_t kHistoryLimit = 31;

// Records the box's text in its history: line breaks removed; the 31st entry dropped when the
// list holds more than 30; a new text is inserted at the top, a known one (letter case
// ignored) moves to the top and becomes the box's text and selection. An empty text does
// nothing. Pure.
void RecordInHistory(HistoryBox& box);

// The width of a box's drop-down list: the widest entry plus 4, plus a scroll bar's width when
// the box holds more entries than the 25 it shows at once. `measure` gives a text's width.
int DropDownWidth(const std::vector<std::string>& entries,
                  const std::function<int(const std::string&)>& measure, int scroll_bar_width);

}  // namespace vorlane
