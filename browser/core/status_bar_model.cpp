/*
 * Refits panel 4 after every width change so that the panels fill the bar.
 */
#include "browser/core/status_bar_model.h"

#include <algorithm>

namespace vorlane {

void StatusBarModel::SetWidth(int panel, int width, int bar_width) {
  // A width passed for panel 4 itself is overwritten by the fit.
  widths_[panel] = width;
  FitToWidth(bar_width);
}

void StatusBarModel::Resized(int bar_width) {
  widths_[5] = 0;
  FitToWidth(bar_width);
}

void StatusBarModel::FitToWidth(int bar_width) {
  int others = 0;
  for (int i = 0; i < kPanelCount; ++i) {
    if (i != 4) others += widths_[i];
  }
  // With the initial widths, a 600 bar leaves 600 - 275 = 325; a 200 bar gives 0.
  widths_[4] = std::max(0, bar_width - others);
}

int StatusBarModel::Left(int panel) const {
  int left = 0;
  for (int i = 0; i < panel; ++i) left += widths_[i];
  return left;
}

}  // namespace vorlane
