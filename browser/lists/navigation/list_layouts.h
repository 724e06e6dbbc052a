#pragma once

#include <array>
#include <optional>

namespace vorlane {

// A column layout of the list pane: the widths of the three lists' columns (kFills: the column
// takes the remaining width), the pane's width, and the widths the layout gives the list-file
// box `ComboBox4` and the Top list's header panel `Panel6` when it sets them.
struct ListLayout {
  static constexpr int kFills = -1;
  std::array<int, 7> top;
  std::array<int, 3> mid;
  std::array<int, 4> btm;
  int pane_width;
  std::optional<int> combo_box4_width;
  std::optional<int> header_panel_width;
  friend bool operator==(const ListLayout&, const ListLayout&) = default;
};

// `ListOpen` (full), `ListOpen3` (favourites), `ListOpen2` (feed), and the compact start-up
// layout.
const ListLayout& FullLayout();
const ListLayout& FavouritesLayout();
const ListLayout& FeedLayout();
const ListLayout& CompactLayout();

// The pane width that hides the list pane.
inline constexpr int kHiddenPaneWidth = 1;

}  // namespace vorlane
