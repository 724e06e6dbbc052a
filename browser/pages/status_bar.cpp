/*
 * Keeps panel widths, texts, gauge and icons as plain data and calls the listeners after an
 * update. Panel 4 is the elastic one: when panel 5 changes width, panel 4 is refitted before an
 * icon's x is summed from the widths to its left. Each x is a snapshot, so the icons are drawn
 * again after a width change, the lock before the privacy icon.
 */
#include "browser/pages/status_bar.h"

#include <algorithm>

namespace vorlane {

StatusBar::StatusBar() : widths_{40, 40, 0, 110, 50, 50, 35} {}

const std::string& StatusBar::LockText(int lock_state) {
  static const std::array<std::string, 7> kTexts = {"",      "Mix",      "Unknown", "40bit",
                                                    "56bit", "Fortezza", "128bit"};
  return kTexts[(lock_state >= 0 && lock_state < 7) ? lock_state : 0];
}

void StatusBar::FitPanel4() {
  int others = 0;
  for (int i = 0; i < kPanelCount; ++i) others += i == 4 ? 0 : widths_[i];
  widths_[4] = std::max(0, width_ - others);
}

void StatusBar::Resize(int bar_width) {
  width_ = bar_width;
  widths_[5] = 0;
  FitPanel4();
  Changed();
}

void StatusBar::SetPanelText(int panel, const std::string& text) {
  if (texts_[panel] == text) return;
  texts_[panel] = text;
  Changed();
}

void StatusBar::ShowGauge(int progress, int max) {
  gauge_ = {true, progress, max};
  Changed();
}

void StatusBar::HideGauge() {
  if (!gauge_.visible) return;
  gauge_.visible = false;
  Changed();
}

void StatusBar::DrawSecureLockIcon(int lock_state) {
  if (lock_state <= 0 || lock_state > 6) {
    widths_[5] = 0;
    FitPanel4();
    lock_ = {};
    Changed();
    return;
  }
  // With the constructor's other widths and a bar of 800, panel 4 becomes 800 - 325 = 475, and x
  // becomes 3 + 40 + 40 + 0 + 110 + 475 = 668.
  widths_[5] = 100;
  FitPanel4();
  int x = 3;
  for (int i = 0; i <= 4; ++i) x += widths_[i];
  lock_ = {true, x, LockText(lock_state)};
  Changed();
}

void StatusBar::DrawPrivacyImpactedIcon(bool impacted) {
  int x = 3;
  for (int i = 0; i <= 5; ++i) x += widths_[i];
  privacy_ = {impacted, x};
  Changed();
}

void StatusBar::Changed() {
  for (const auto& listener : listeners_) listener();
}

}  // namespace vorlane
