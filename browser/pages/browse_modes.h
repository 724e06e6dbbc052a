#pragma once

#include <array>
#include <optional>
#include <string>

#include "browser/pages/download_options.h"

namespace vorlane {

// One of the five browsing modes: which mode button stands for it and which download options
// (bits 0 to 6) it sets.
struct BrowseModeInfo {
  int number;           // BrowseMode value
  const char* button;   // "RadioButton1"
  const char* caption;  // UTF-8; "普"
  const char* hint;     // UTF-8
  std::uint16_t bits;   // bits 0-6 of DownloadOptions
  bool suppresses_popups;
};

// In the order of the buttons on the band: "普", "IE", "I2", "固", "文".
const std::array<BrowseModeInfo, 5>& BrowseModes();
// The mode with that number; any other number gives mode 0 ("普").
const BrowseModeInfo& BrowseModeOrDefault(int number);
// Bits 0 to 6 replaced by the mode's, bits 7 to 13 kept.
DownloadOptionSet ApplyModeBits(DownloadOptionSet options, const BrowseModeInfo& mode);
// The checked states of the five mode buttons, indexed as RadioButton1 .. RadioButton5 (the
// order the settings store them in). Several or none may be checked when the stored settings
// say so; a click checks one and clears the others.
class ModeButtons {
 public:
  using States = std::array<bool, 5>;
  explicit ModeButtons(States states = {true, false, false, false, false}) : states_(states) {}
  // The states as radio buttons end up when each takes its stored state in turn (RadioButton1
  // first): checking one unchecks the others, so the last one stored checked wins; none may be
  // checked.
  static ModeButtons FromStored(const States& stored);

  const States& RadioButtons() const { return states_; }
  bool Checked(int mode_number) const;
  // The mode of the first checked button in band order; nullopt when none is checked.
  std::optional<int> FirstCheckedMode() const;
  // Checks the mode's button alone; returns false when it was already checked.
  bool Check(int mode_number);

 private:
  static int Index(int mode_number);
  States states_;
};

}  // namespace vorlane
