#include "crawler/shell/history_box.h"

#include "common/cp932_text.h"

namespace zarn {

void AddToHistory(HistoryBox& box) {
  if (box.text.empty()) return;
  auto& items = box.items;
  if (items.size() > kHistoryLimit - 1) items.erase(items.begin() + (kHistoryLimit - 1));
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (common::SameTextNoCase(items[i], box.text)) {
      items.insert(items.begin(), box.text);
      items.erase(items.begin() + static_cast<std::ptrdiff_t>(i) + 1);
      box.text = items.front();
      return;
    }
  }
  items.insert(items.begin(), box.text);
}

}  // namespace zarn
