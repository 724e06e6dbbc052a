/*
 * Fits stored window rectangles to a screen and limits the width of combo box lists.
 * PlaceStoredWindow takes the area from AvailableAreaFor, whose empty result means no screen and
 * leaves the stored position unchanged.
 */
#include "platform/qt/window_placement.h"

#include <QAbstractItemView>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cstdint>

namespace platform {

common::WindowRect AvailableAreaFor(const common::WindowRect& stored) {
  // The sum is done in 64 bits, so a large stored left and width cannot overflow int while being
  // added.
  const QPoint centre(static_cast<int>(stored.left + static_cast<std::int64_t>(stored.width) / 2),
                      static_cast<int>(stored.top + static_cast<std::int64_t>(stored.height) / 2));
  QScreen* screen = QGuiApplication::screenAt(centre);
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) return {};
  const QRect area = screen->availableGeometry();
  return {area.x(), area.y(), area.width(), area.height()};
}

void PlaceStoredWindow(QWidget& window, const common::WindowRect& stored, int min_width,
                       int min_height) {
  const common::WindowRect area = AvailableAreaFor(stored);
  if (area.width <= 0 || area.height <= 0) {
    window.resize(std::max(stored.width, min_width), std::max(stored.height, min_height));
    window.move(stored.left, stored.top);
    return;
  }
  // The stored size is that of the inside; once the window has been shown its frame is known
  // and must fit as well.
  const int frame_width = window.frameGeometry().width() - window.geometry().width();
  const int frame_height = window.frameGeometry().height() - window.geometry().height();
  // A frame adding 10 by 40 to an area of 1920 by 1080 leaves 1910 by 1040; before the first show
  // the difference is zero.
  const common::WindowRect inside{area.left, area.top, area.width - frame_width,
                                  area.height - frame_height};
  const common::WindowRect fitted = common::FitWindowToArea(stored, inside, min_width, min_height);
  window.resize(fitted.width, fitted.height);
  window.move(fitted.left, fitted.top);  // the frame's top-left corner
}

void WidenDropDownList(QComboBox& box, int wanted) {
  int width = std::max(wanted, box.width());
  // The screen limit comes last so that it wins: wanted 3000 and a box of 200 give 3000, cut to
  // 1920 on a screen that wide.
  if (QScreen* screen = box.screen()) width = std::min(width, screen->availableGeometry().width());
  box.view()->setMinimumWidth(width);
}

}  // namespace platform
