#pragma once

#include <QWidget>
#include <functional>

#include "browser/core/status_bar_model.h"

namespace vorlane {

// The pie-shaped progress gauge over status panel 0: hidden until a page reports progress.
// UI thread only; owned by the status panels.
class PieGauge : public QWidget {
  Q_OBJECT
 public:
  explicit PieGauge(QWidget* parent);
  void SetProgress(int progress, int maximum);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int progress_ = 0;
  int maximum_ = 100;
};

// The seven panels of `StatusBar1`, painted from the model; panel 4 takes the rest of the
// width on every resize. Panels 5 and 6 are drawn by a painter the page windows supply. UI
// thread only; borrows the model.
class StatusPanels : public QWidget {
  Q_OBJECT
 public:
  using OwnerDraw = std::function<void(QPainter& painter, int panel, const QRect& rect)>;

  StatusPanels(StatusBarModel& model, QWidget* parent);
  StatusBarModel& Model() { return model_; }
  PieGauge* Gauge() { return gauge_; }
  void SetOwnerDraw(OwnerDraw draw) { owner_draw_ = std::move(draw); }
  QRect PanelRect(int panel) const;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  StatusBarModel& model_;
  PieGauge* gauge_;
  OwnerDraw owner_draw_;
};

}  // namespace vorlane
