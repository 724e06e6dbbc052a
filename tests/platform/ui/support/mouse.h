#pragma once

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPoint>
#include <QWidget>
#include <functional>

#include "platform/ui/support/wait_until.h"

namespace test_support {

// Events carry rising timestamps, as the window system's do: the engine orders input by them.
inline quint64 NextMouseTimestamp() {
  static quint64 now = 1000;
  return now += 20;
}

// Sends a mouse move or a full left click at `pos` to `widget`, as the window system would.
inline void SendMouseMove(QWidget* widget, QPoint pos) {
  QMouseEvent move(QEvent::MouseMove, pos, widget->mapToGlobal(pos), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  move.setTimestamp(NextMouseTimestamp());
  QCoreApplication::sendEvent(widget, &move);
}

inline void SendLeftClick(QWidget* widget, QPoint pos) {
  const QPointF global = widget->mapToGlobal(pos);
  QMouseEvent press(QEvent::MouseButtonPress, pos, global, Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  press.setTimestamp(NextMouseTimestamp());
  QCoreApplication::sendEvent(widget, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, pos, global, Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  release.setTimestamp(NextMouseTimestamp());
  QCoreApplication::sendEvent(widget, &release);
}

// Moves the pointer onto `pos` until `done` holds, alternating with a point one pixel beside
// it: the renderer drops moves that arrive before the page is laid out or while it handles
// other input, and a move to where the pointer already is reports nothing new.
inline bool HoverUntil(QWidget* widget, QPoint pos, const std::function<bool()>& done) {
  bool beside = false;
  return WaitUntil([&] {
    beside = !beside;
    SendMouseMove(widget, beside ? pos + QPoint(1, 1) : pos);
    return done();
  });
}

}  // namespace test_support
