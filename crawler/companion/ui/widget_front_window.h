#pragma once

#include <QWidget>

#include "crawler/companion/handoff_items.h"

namespace zarn {

// The main window brought to the front for a hand-off. The widget is not owned and must
// outlive this object. UI thread only.
class WidgetFrontWindow : public FrontWindow {
 public:
  explicit WidgetFrontWindow(QWidget& window) : window_(window) {}
  void BringToFront() override;

 private:
  QWidget& window_;
};

}  // namespace zarn
