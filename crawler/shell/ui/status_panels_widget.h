#pragma once

#include <QWidget>

#include "crawler/shell/window_texts.h"

namespace zarn {

// StatusBar1: six panels of fixed widths, drawn left to right and cut off at the window's
// edge as a narrow window cuts them. It shows the panels it is given; it does not own them,
// and they must outlive it. UI thread only.
class StatusPanelsWidget : public QWidget {
  Q_OBJECT

 public:
  StatusPanelsWidget(const StatusPanels& panels, QWidget* parent = nullptr);
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const StatusPanels& panels_;
};

}  // namespace zarn
