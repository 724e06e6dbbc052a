#pragma once

#include <array>
#include <vector>

namespace vorlane {

// The six bands of the band bar, by the identifiers they get in creation order.
enum BandId : int {
  kMenuBand = 0,
  kSlideShowBand = 1,
  kSearchBand = 2,
  kToolBand = 3,
  kUrlBand = 4,
  kModeBand = 5,
};
inline constexpr int kBandCount = 6;

// One band as it stands at a position of the bar.
struct Band {
  int id = 0;
  int width = 200;
  int min_height = 25;
  bool starts_row = true;  // the band starts a new row
  bool operator==(const Band&) const = default;
};

// The bands in creation order with the window's built-in widths, heights and rows.
std::vector<Band> DefaultBands();

// The stored positions ("Vn_bandpos.ini"): for each position p, the band to show there and
// the width, height and row break it gets.
using StoredBands = std::array<Band, kBandCount>;

// For each position p in order: moves the band whose identifier is stored for p to p (an
// identifier that names no band is skipped), then gives the band now at p the stored break,
// width and height. `bands` is in position order. Pure.
void ApplyStoredBands(std::vector<Band>& bands, const StoredBands& stored);

}  // namespace vorlane
