/*
 * Paints the status bar from its model and lays a pie gauge over panel 0. The model holds panel
 * positions, widths and texts: a resize passes it the new width, and painting then reads the
 * rectangles back through PanelRect. The gauge is a child widget with its own paint event.
 */
#include "browser/core/ui/status_panels.h"

#include <QPainter>
#include <QResizeEvent>

#include "platform/qt/qt_text.h"

namespace vorlane {

PieGauge::PieGauge(QWidget* parent) : QWidget(parent) { hide(); }

void PieGauge::SetProgress(int progress, int maximum) {
  progress_ = progress;
  // Keeps maximum_ above zero, as paintEvent divides by it.
  maximum_ = maximum > 0 ? maximum : 100;
  update();
}

void PieGauge::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillRect(rect(), palette().color(QPalette::Button));
  const int side = std::min(width(), height()) - 2;
  const QRect circle((width() - side) / 2, (height() - side) / 2, side, side);
  painter.setPen(Qt::NoPen);
  painter.setBrush(palette().color(QPalette::Inactive, QPalette::Highlight));
  // QPainter counts angles in sixteenths of a degree, so a full circle is 5760; 25 of 100 gives
  // 1440, a quarter. The 64-bit product cannot overflow.
  const int span = static_cast<int>(5760LL * std::clamp(progress_, 0, maximum_) / maximum_);
  // Starts at twelve o'clock; the negative span runs clockwise.
  painter.drawPie(circle, 90 * 16, -span);
}

StatusPanels::StatusPanels(StatusBarModel& model, QWidget* parent)
    : QWidget(parent), model_(model), gauge_(new PieGauge(this)) {}

QRect StatusPanels::PanelRect(int panel) const {
  return {model_.Left(panel), 0, model_.Width(panel), height()};
}

QSize StatusPanels::sizeHint() const { return {400, fontMetrics().height() + 6}; }

void StatusPanels::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::Mid));
  for (int i = 0; i < StatusBarModel::kPanelCount; ++i) {
    const QRect r = PanelRect(i);
    if (r.width() <= 0) continue;
    painter.drawRect(r.adjusted(0, 1, -2, -1));
    if ((i == 5 || i == 6) && owner_draw_) {
      owner_draw_(painter, i, r);
      continue;
    }
    const QString text = platform::QStringFromCp932(model_.Text(i));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(r.adjusted(3, 0, -3, 0), Qt::AlignVCenter | Qt::AlignLeft, text);
    // The next panel's frame needs the frame colour again.
    painter.setPen(palette().color(QPalette::Mid));
  }
}

void StatusPanels::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Must come before the gauge reads panel 0's width.
  model_.Resized(width());
  // The gauge covers panel 0: top 2, the bar's height less 2, panel 0's width.
  gauge_->setGeometry(0, 2, model_.Width(0), height() - 2);
}

}  // namespace vorlane
