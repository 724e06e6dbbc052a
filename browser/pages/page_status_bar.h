#pragma once

#include <functional>
#include <string>
#include <vector>

#include "browser/core/status_bar_model.h"
#include "browser/core/status_panel_text.h"

namespace vorlane {

// What the page windows show on the main window's status bar `StatusBar1`: the panel texts and
// widths (kept in the shell's StatusBarModel), the progress gauge over panel 0, and the two
// owner-drawn panels (the lock icon with its key-strength text in panel 5, the privacy icon in
// panel 6). The Qt layer paints from it, calls Resize, and subscribes to learn of changes. UI
// thread only; the model is borrowed and outlives it; listeners are owned by the subscriber.
class PageStatusBar : public StatusPanelText {
 public:
  struct Gauge {
    bool visible = false;
    int progress = 0;
    int max = 100;
  };
  // What panel 5 shows: nothing (width 0), or the lock image and its text at x.
  struct LockIcon {
    bool shown = false;
    int x = 0;
    std::string text;
  };
  // What panel 6 shows: the privacy image at x, or its background.
  struct PrivacyIcon {
    bool shown = false;
    int x = 0;
  };

  explicit PageStatusBar(StatusBarModel& model) : model_(model) {}

  // The bar's width changed: panel 5 goes to 0 and panel 4 takes what is left.
  void Resize(int bar_width);
  // The bar's width: what its panels take together.
  int Width() const;
  int PanelWidth(int panel) const { return model_.Width(panel); }
  const std::string& PanelText(int panel) const { return model_.Text(panel); }
  void SetPanelText(int panel, const std::string& text) override;

  void ShowGauge(int progress, int max);
  void HideGauge();
  const Gauge& GetGauge() const { return gauge_; }

  // `drawSecureLockIcon` for a lock state 0..6 (other values count as 0).
  void DrawSecureLockIcon(int lock_state);
  // `drawPrivacyImpactedIcon`.
  void DrawPrivacyImpactedIcon(bool impacted);
  const LockIcon& Lock() const { return lock_; }
  const PrivacyIcon& Privacy() const { return privacy_; }

  void Subscribe(std::function<void()> on_change) { listeners_.push_back(std::move(on_change)); }

 private:
  void Changed();

  StatusBarModel& model_;
  Gauge gauge_;
  LockIcon lock_;
  PrivacyIcon privacy_;
  std::vector<std::function<void()>> listeners_;
};

}  // namespace vorlane
