#pragma once

#include <QApplication>

namespace zarn {

// The application object: an error raised by an event handler is discarded and the event
// loop goes on, with nothing shown (the interrupted command simply stops). UI thread only.
class DiscardingApplication : public QApplication {
  Q_OBJECT

 public:
  using QApplication::QApplication;
  bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace zarn
