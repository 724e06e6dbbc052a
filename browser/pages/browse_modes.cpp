/*
 * Keeps the table of browsing modes and reaches the mode buttons through it. A mode number is
 * resolved to its table row, and the row's button name gives the position in the checked states,
 * so an unknown number acts on the button of mode 0.
 */
#include "browser/pages/browse_modes.h"

#include <string_view>

namespace vorlane {

const std::array<BrowseModeInfo, 5>& BrowseModes() {
  static const std::array<BrowseModeInfo, 5> kModes = {{
      {0, "RadioButton1", "普", "一般的／窓抑制", 0x77, true},
      {1, "RadioButton2", "IE", "標準ＩＥと同じ", 0x07, false},
      {2, "RadioButton4", "I2", "標準ＩＥと同じjavascript切／窓抑制", 0x0F, true},
      {3, "RadioButton5", "固", "画像だけ許可／窓抑制", 0x79, true},
      {4, "RadioButton3", "文", "文章のみ／窓抑制", 0x78, true},
  }};
  return kModes;
}

const BrowseModeInfo& BrowseModeOrDefault(int number) {
  for (const BrowseModeInfo& mode : BrowseModes()) {
    if (mode.number == number) return mode;
  }
  return BrowseModes()[0];
}

DownloadOptionSet ApplyModeBits(DownloadOptionSet options, const BrowseModeInfo& mode) {
  // Bits 0x2079 with the bits 0x07 of mode 1 give 0x2007: bit 13 stays, the low seven are
  // replaced.
  constexpr std::uint16_t kModeMask = 0x7F;
  return {static_cast<std::uint16_t>((options.bits & ~kModeMask) | (mode.bits & kModeMask))};
}

int ModeButtons::Index(int mode_number) {
  // RadioButtonN is stored at N - 1.
  const std::string_view button = BrowseModeOrDefault(mode_number).button;
  // Band order and button order differ: mode 2 names RadioButton4 and gives index 3, mode 4 names
  // RadioButton3 and gives 2. A name must therefore end in a single digit from 1 to 5.
  return button.back() - '1';
}

ModeButtons ModeButtons::FromStored(const States& stored) {
  States states{};
  for (std::size_t i = 0; i < stored.size(); ++i) {
    if (!stored[i]) continue;
    states.fill(false);
    states[i] = true;
  }
  return ModeButtons(states);
}

bool ModeButtons::Checked(int mode_number) const { return states_[Index(mode_number)]; }

std::optional<int> ModeButtons::FirstCheckedMode() const {
  for (const BrowseModeInfo& mode : BrowseModes()) {
    if (Checked(mode.number)) return mode.number;
  }
  return std::nullopt;
}

bool ModeButtons::Check(int mode_number) {
  const bool was_checked = Checked(mode_number);
  states_.fill(false);
  states_[Index(mode_number)] = true;
  return !was_checked;
}

}  // namespace vorlane
