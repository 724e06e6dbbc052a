#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace vorlane {

// The main window's status bar `StatusBar1` as state: seven panels, the progress gauge over
// panel 0, and what the two owner-drawn panels show (the lock icon with its key-strength
// text in panel 5, the privacy icon in panel 6). The Qt layer paints it and calls Resize; it
// subscribes to learn of changes. UI thread only; listeners are owned by the subscriber.
class StatusBar {
 public:
  static constexpr int kPanelCount = 7;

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

  StatusBar();

  // The bar's width changed: panel 5 goes to 0 and panel 4 takes what is left.
  void Resize(int bar_width);
  int Width() const { return width_; }
  int PanelWidth(int panel) const { return widths_[panel]; }
  const std::string& PanelText(int panel) const { return texts_[panel]; }
  void SetPanelText(int panel, const std::string& text);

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

  // Key-strength text of each lock state: "", "Mix", "Unknown", "40bit", "56bit", "Fortezza",
  // "128bit".
  static const std::string& LockText(int lock_state);

 private:
  void FitPanel4();
  void Changed();

  int width_ = 0;
  std::array<int, kPanelCount> widths_;
  std::array<std::string, kPanelCount> texts_;
  Gauge gauge_;
  LockIcon lock_;
  PrivacyIcon privacy_;
  std::vector<std::function<void()>> listeners_;
};

}  // namespace vorlane
