#pragma once

#include <QApplication>
#include <memory>

#include "platform/failure_log.h"

namespace zarn {

// The application object: an error raised by an event handler is discarded and the event
// loop goes on, with nothing shown (the interrupted command simply stops); the error is
// written to the log. UI thread only.
class DiscardingApplication : public QApplication {
  Q_OBJECT

 public:
  DiscardingApplication(int& argc, char** argv, std::shared_ptr<platform::FailureLog> log)
      : QApplication(argc, argv), log_(std::move(log)) {}
  bool notify(QObject* receiver, QEvent* event) override;

 private:
  std::shared_ptr<platform::FailureLog> log_;
};

}  // namespace zarn
