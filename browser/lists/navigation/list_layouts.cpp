/*
 * Holds the four fixed layouts as shared constants, each built on its first call. The compact one
 * sets the header panel's width and the other three the list-file box's.
 */
#include "browser/lists/navigation/list_layouts.h"

namespace vorlane {

namespace {
constexpr int F = ListLayout::kFills;
}  // namespace

const ListLayout& FullLayout() {
  static const ListLayout k{
      {30, 50, 50, 30, 83, 50, F}, {30, 100, F}, {30, 35, F, F}, 400, 272, std::nullopt};
  return k;
}

const ListLayout& FavouritesLayout() {
  // The fixed Top widths add up to the pane: 73 + 50 + 277 = 400.
  static const ListLayout k{
      {0, 0, 0, 0, 73, 50, 277}, {30, 100, F}, {30, 35, F, F}, 400, 272, std::nullopt};
  return k;
}

const ListLayout& FeedLayout() {
  static const ListLayout k{
      {0, 0, 0, 0, 90, 0, 310}, {30, 100, F}, {30, 35, F, F}, 400, 272, std::nullopt};
  return k;
}

const ListLayout& CompactLayout() {
  // Action7Execute recognises this layout by its zero-width URL column.
  static const ListLayout k{{30, 0, 0, 0, 0, 0, F}, {30, 0, F}, {0, 35, F, F}, 185,
                            std::nullopt,           185};
  return k;
}

}  // namespace vorlane
