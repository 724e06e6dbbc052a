#pragma once

#include <QApplication>
#include <memory>

#include "browser/shell/main_window_view.h"
#include "platform/failure_log.h"

namespace vorlane {

// The application object. Once DiscardEscapedErrors() is called (`AppException_a` installed
// by the main window's creation), an error that escapes an event handler is dropped without a
// message (it is written to the log): the interrupted operation simply stops. Created once, by
// main, on the UI thread.
class VorlaneApplication : public QApplication, public EscapedErrorHandler {
  Q_OBJECT
 public:
  VorlaneApplication(int& argc, char** argv, std::shared_ptr<platform::FailureLog> log);
  void DiscardEscapedErrors() { discard_errors_ = true; }
  void InstallErrorHandler() override { DiscardEscapedErrors(); }
  bool notify(QObject* receiver, QEvent* event) override;

 private:
  std::shared_ptr<platform::FailureLog> log_;
  bool discard_errors_ = false;
};

}  // namespace vorlane
