#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <memory>
#include <utility>

#include "platform/failure_log.h"

namespace platform {

// The application object of a program, on QCoreApplication (a program without a display) or
// QApplication (one with windows). While discarding, which it does from the start unless
// told otherwise, an error that escapes an event handler is written to the log and dropped,
// and the event loop goes on: the interrupted command simply stops, with nothing shown.
// Created once, by main, on the UI thread.
template <class QtApplication>
class DiscardingApplication : public QtApplication {
 public:
  DiscardingApplication(int& argc, char** argv, std::shared_ptr<FailureLog> log)
      : QtApplication(argc, argv), log_(std::move(log)) {}

  void SetDiscarding(bool on) { discarding_ = on; }

  bool notify(QObject* receiver, QEvent* event) override {
    if (!discarding_) return QtApplication::notify(receiver, event);
    try {
      return QtApplication::notify(receiver, event);
    } catch (...) {
      WriteFailure(log_.get(), "event handler", CurrentExceptionText());
      return false;
    }
  }

 private:
  std::shared_ptr<FailureLog> log_;
  bool discarding_ = true;
};

}  // namespace platform
