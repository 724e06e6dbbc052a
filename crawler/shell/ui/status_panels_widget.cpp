/*
 * Draws the status texts as a row of bordered cells. The texts are read through a reference at
 * paint time, so a changed text appears only after an update() of the widget.
 */
#include "crawler/shell/ui/status_panels_widget.h"

#include <QPainter>
#include <QStyleOption>

#include "platform/qt/qt_text.h"

namespace zarn {

StatusPanelsWidget::StatusPanelsWidget(const StatusPanels& panels, QWidget* parent)
    : QWidget(parent), panels_(panels) {
  setObjectName("StatusBar1");
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

QSize StatusPanelsWidget::sizeHint() const {
  int width = 0;
  for (int w : kStatusPanelWidths) width += w;
  return {width, fontMetrics().height() + 6};
}

// Width 0 lets the window become narrower than the sum of the panels.
QSize StatusPanelsWidget::minimumSizeHint() const { return {0, fontMetrics().height() + 6}; }

void StatusPanelsWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  int x = 0;
  for (int i = 0; i < kStatusPanelCount; ++i) {
    // Each cell leaves a gap of 2 pixels: a panel 50 wide at x = 0 covers pixels 0 to 47, and the
    // next starts at 50. The border is drawn one pixel smaller because drawRect's outline adds a
    // pixel at the right and bottom.
    const QRect cell(x, 1, kStatusPanelWidths[i] - 2, height() - 2);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(cell.adjusted(0, 0, -1, -1));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(cell.adjusted(3, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft,
                     platform::QStringFromCp932(panels_[static_cast<std::size_t>(i)]));
    x += kStatusPanelWidths[i];
  }
}

}  // namespace zarn
