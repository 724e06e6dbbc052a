#pragma once

#include <array>
#include <string>

namespace vorlane {

// The seven panels of the main window's status bar: their widths and texts. Panel 4 takes
// what the others leave. UI thread only; the Qt status bar paints from it.
class StatusBarModel {
 public:
  static constexpr int kPanelCount = 7;

  StatusBarModel() = default;

  int Width(int panel) const { return widths_[panel]; }
  const std::string& Text(int panel) const { return texts_[panel]; }
  void SetText(int panel, std::string text) { texts_[panel] = std::move(text); }
  // Sets a panel's width and gives panel 4 the rest of `bar_width`.
  void SetWidth(int panel, int width, int bar_width);

  // The bar was resized: panel 5 becomes 0 wide and panel 4 takes the remaining width.
  void Resized(int bar_width);
  // Panel 4's width recomputed from the others.
  void FitToWidth(int bar_width);
  // The left edge of a panel.
  int Left(int panel) const;

 private:
  std::array<int, kPanelCount> widths_ = {40, 40, 0, 110, 50, 50, 35};
  std::array<std::string, kPanelCount> texts_;
};

// The key-strength texts of the secure-lock states 0 (none) to 6.
inline constexpr std::array<const char*, 7> kLockTexts = {"",      "Mix",      "Unknown", "40bit",
                                                          "56bit", "Fortezza", "128bit"};

}  // namespace vorlane
