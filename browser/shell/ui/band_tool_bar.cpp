/*
 * A tool bar that feeds a wanted width and a minimum height into its size hint and signals a
 * double click.
 */
#include "browser/shell/ui/band_tool_bar.h"

#include <QMouseEvent>

namespace vorlane {

BandToolBar::BandToolBar(int band_id, const QString& title, QWidget* parent)
    : QToolBar(title, parent), band_id_(band_id) {
  setObjectName(QString("Band%1").arg(band_id));
  setMovable(true);
  setFloatable(false);
  setAllowedAreas(Qt::TopToolBarArea);
}

void BandToolBar::SetPreferredWidth(int width) {
  preferred_width_ = std::max(1, width);
  // sizeHint() depends on the new width, so the layout has to be told to ask again.
  updateGeometry();
}

void BandToolBar::SetMinHeight(int height) {
  min_height_ = std::max(1, height);
  setMinimumHeight(min_height_);
}

QSize BandToolBar::sizeHint() const {
  const QSize natural = QToolBar::sizeHint();
  // Asking for 50 where the contents need 80 gives 80.
  return {std::max(preferred_width_, minimumSizeHint().width()),
          std::max(natural.height(), min_height_)};
}

void BandToolBar::mouseDoubleClickEvent(QMouseEvent* event) {
  QToolBar::mouseDoubleClickEvent(event);
  emit maximiseRequested(this);
}

}  // namespace vorlane
