#pragma once

#include <QApplication>
#include <QWebEngineView>

namespace test_support {

// Browser windows of their own (pop-ups let through), visible or not.
inline int SeparateBrowserWindows() {
  int n = 0;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    n += (qobject_cast<QWebEngineView*>(w) && w->isVisible()) ? 1 : 0;
  }
  return n;
}

// Closes them and lets their deferred deletion run, so that no page outlives its profile.
inline void CloseSeparateBrowserWindows() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (qobject_cast<QWebEngineView*>(w)) w->close();
  }
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace test_support
