/*
 * Brings the window forward; showNormal precedes raise, which alone leaves it minimised.
 */
#include "crawler/companion/ui/widget_front_window.h"

namespace zarn {

void WidgetFrontWindow::BringToFront() {
  window_.setEnabled(true);
  window_.showNormal();
  window_.raise();
  window_.activateWindow();
}

}  // namespace zarn
