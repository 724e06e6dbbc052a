/*
 * Shows the registry's tabs and sends mouse input back to it, without deciding anything itself.
 * Input goes to the registry, and its change notice runs Mirror, which rebuilds count, captions
 * and selection from the registry's state.
 */
#include "browser/pages/ui/page_tab_strip.h"

#include <QMouseEvent>
#include <QPointer>
#include <QSignalBlocker>
#include <QWheelEvent>

#include "platform/qt/qt_text.h"

namespace vorlane {

PageTabStrip::PageTabStrip(PageWindows& windows, QWidget* parent)
    : QTabBar(parent), windows_(windows) {
  setDrawBase(false);
  setExpanding(false);
  setDocumentMode(true);
  // The registry outlives the strip.
  windows_.Subscribe([self = QPointer<PageTabStrip>(this)] {
    if (self) self->Mirror();
  });
  Mirror();
}

void PageTabStrip::Mirror() {
  // Adding, removing and selecting tabs would emit currentChanged as if the user had done it.
  const QSignalBlocker block(this);
  while (count() > windows_.TabCount()) removeTab(count() - 1);
  while (count() < windows_.TabCount()) addTab(QString());
  for (int i = 0; i < count(); ++i) {
    setTabText(i, platform::QStringFromCp932(windows_.TabCaption(i)));
  }
  if (windows_.SelectedTab() >= 0) setCurrentIndex(windows_.SelectedTab());
  update();
}

// QTabBar's own handler is not called, so a press does not select a tab here. A press beside the
// tabs passes index -1 to the registry.
void PageTabStrip::mousePressEvent(QMouseEvent* event) {
  const int index = tabAt(event->position().toPoint());
  const auto button = event->button() == Qt::LeftButton    ? PageWindows::MouseButton::kLeft
                      : event->button() == Qt::RightButton ? PageWindows::MouseButton::kRight
                                                           : PageWindows::MouseButton::kOther;
  windows_.TabMouseDown(index, button);
  event->accept();
}

void PageTabStrip::wheelEvent(QWheelEvent* event) {
  // Turning the wheel down gives a negative delta and passes true; a purely horizontal turn is
  // ignored.
  if (mouse_over_ && event->angleDelta().y() != 0) windows_.TabWheel(event->angleDelta().y() < 0);
  event->accept();
}

void PageTabStrip::enterEvent(QEnterEvent* event) {
  mouse_over_ = true;
  QTabBar::enterEvent(event);
}

void PageTabStrip::leaveEvent(QEvent* event) {
  mouse_over_ = false;
  QTabBar::leaveEvent(event);
}

}  // namespace vorlane
