#pragma once

namespace zarn {

// The width of an opened combo-box list: the widest item text plus 4 pixels, plus the width
// of a vertical scroll bar when the box has more items than its list shows at once. Pure.
inline int DropDownWidth(int widest_text, int item_count, int visible_items, int scroll_bar_width) {
  return widest_text + 4 + (item_count > visible_items ? scroll_bar_width : 0);
}

}  // namespace zarn
