#pragma once

#include <string>
#include <vector>

namespace zarn {

// The items of an editable combo box that keeps its own history (the keyword box ComboBox2
// and the address box ComboBox4) together with its edit text. CP932. Plain data.
struct HistoryBox {
  std::vector<std::string> items;
  std::string text;
};

// The longest history a box keeps after adding: 101 items.
inline constexpr std::size_t kHistoryLimit = 101;

// Records the box's text in its history: with more than 100 items the 101st goes first; a
// text not yet listed (letter case ignored) is inserted at the top; a listed one moves to the
// top in its new spelling and becomes the box's text. An empty text is not recorded.
void AddToHistory(HistoryBox& box);

}  // namespace zarn
