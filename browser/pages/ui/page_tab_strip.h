#pragma once

#include <QTabBar>

#include "browser/pages/page_windows.h"

namespace vorlane {

// The tab strip `TabControl1`: one flat tab per page window, mirrored from the registry. A
// mouse press on a tab and the wheel over the strip go to the registry's rules; the strip keeps
// its own mouse-over flag (`MouseOverTabs`). UI thread only; borrows the registry.
class PageTabStrip : public QTabBar {
  Q_OBJECT
 public:
  PageTabStrip(PageWindows& windows, QWidget* parent = nullptr);
  bool MouseOver() const { return mouse_over_; }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void Mirror();

  PageWindows& windows_;
  bool mouse_over_ = false;
};

}  // namespace vorlane
