/*
 * Supplies the built-in band order and rearranges it to stored positions, one position at a time
 * from the front.
 */
#include "browser/shell/band_bar.h"

#include <algorithm>

namespace vorlane {

std::vector<Band> DefaultBands() {
  return {
      {kMenuBand, 275, 25, true}, {kSlideShowBand, 136, 25, false}, {kSearchBand, 416, 25, false},
      {kToolBand, 526, 26, true}, {kUrlBand, 303, 25, false},       {kModeBand, 831, 26, true},
  };
}

void ApplyStoredBands(std::vector<Band>& bands, const StoredBands& stored) {
  for (std::size_t p = 0; p < stored.size() && p < bands.size(); ++p) {
    auto it = std::find_if(bands.begin(), bands.end(),
                           [&](const Band& band) { return band.id == stored[p].id; });
    if (it != bands.end()) {
      // Copied first because `erase` invalidates the iterator. With bands 0 1 2 3 4 5 and 3 stored
      // for position 0, the order becomes 3 0 1 2 4 5.
      Band moved = *it;
      bands.erase(it);
      bands.insert(bands.begin() + static_cast<std::ptrdiff_t>(p), moved);
    }
    bands[p].starts_row = stored[p].starts_row;
    bands[p].width = stored[p].width;
    bands[p].min_height = stored[p].min_height;
  }
}

}  // namespace vorlane
