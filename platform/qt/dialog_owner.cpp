/*
 * Both answers are read from Qt's application state anew at each call, so nothing here is cached.
 */
#include "platform/qt/dialog_owner.h"

#include <QApplication>
#include <QGuiApplication>

namespace platform {

QWidget* DialogOwner(QWidget* fallback) {
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  if (QWidget* active = QApplication::activeWindow()) return active;
  return fallback;
}

bool HasDisplay() {
  // The cast yields null without an application or with a console-only one, so the platform name
  // is asked of a GUI application only.
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return false;
  const QString name = QGuiApplication::platformName();
  return name != QLatin1String("offscreen") && name != QLatin1String("minimal");
}

}  // namespace platform
