/*
 * Keeps the gauge and icon state next to the borrowed panel model; changes end in Changed(), which
 * calls the listeners synchronously in subscription order.
 */
#include "browser/pages/page_status_bar.h"

namespace vorlane {

void PageStatusBar::Resize(int bar_width) {
  model_.Resized(bar_width);
  Changed();
}

int PageStatusBar::Width() const {
  // The last panel's left edge plus its width: 700 and 100 give 800.
  return model_.Left(StatusBarModel::kPanelCount - 1) +
         model_.Width(StatusBarModel::kPanelCount - 1);
}

void PageStatusBar::SetPanelText(int panel, const std::string& text) {
  // Unchanged text returns early, so listeners are not called for it.
  if (model_.Text(panel) == text) return;
  model_.SetText(panel, text);
  Changed();
}

void PageStatusBar::ShowGauge(int progress, int max) {
  gauge_ = {true, progress, max};
  Changed();
}

void PageStatusBar::HideGauge() {
  if (!gauge_.visible) return;
  gauge_.visible = false;
  Changed();
}

void PageStatusBar::DrawSecureLockIcon(int lock_state) {
  if (lock_state <= 0 || lock_state >= static_cast<int>(kLockTexts.size())) {
    model_.SetWidth(5, 0, Width());
    lock_ = {};
    Changed();
    return;
  }
  // The width is set before Left(5) is read, so x follows the new layout.
  model_.SetWidth(5, 100, Width());
  lock_ = {true, model_.Left(5) + 3, kLockTexts[lock_state]};
  Changed();
}

void PageStatusBar::DrawPrivacyImpactedIcon(bool impacted) {
  privacy_ = {impacted, model_.Left(6) + 3};
  Changed();
}

void PageStatusBar::Changed() {
  for (const auto& listener : listeners_) listener();
}

}  // namespace vorlane
