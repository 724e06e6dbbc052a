#include "browser/core/history_box.h"

#include <algorithm>

#include "common/cp932_text.h"

namespace vorlane {

void Comboadd(HistoryBox& box) {
  if (box.text.empty()) return;
  std::string text;
  std::copy_if(box.text.begin(), box.text.end(), std::back_inserter(text),
               [](char c) { return c != '\r' && c != '\n'; });
  if (box.entries.size() > kHistoryLimit - 1) {
    box.entries.erase(box.entries.begin() + static_cast<std::ptrdiff_t>(kHistoryLimit - 1));
  }
  auto it = std::find_if(box.entries.begin(), box.entries.end(), [&](const std::string& entry) {
    return common::SameTextNoCase(entry, text);
  });
  if (it == box.entries.end()) {
    box.entries.insert(box.entries.begin(), text);
    return;
  }
  std::string existing = *it;
  box.entries.erase(it);
  box.entries.insert(box.entries.begin(), existing);
  box.text = existing;
  box.selected = 0;
}

int DropDownWidth(const std::vector<std::string>& entries,
                  const std::function<int(const std::string&)>& measure, int scroll_bar_width) {
  constexpr std::size_t kShownAtOnce = 25;
  int widest = 0;
  for (const std::string& entry : entries) widest = std::max(widest, measure(entry));
  int width = widest + 4;
  if (entries.size() > kShownAtOnce) width += scroll_bar_width;
  return width;
}

}  // namespace vorlane
