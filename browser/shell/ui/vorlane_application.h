#pragma once

#include <QApplication>
#include <memory>
#include <utility>

#include "browser/shell/main_window_view.h"
#include "platform/failure_log.h"
#include "platform/qt/discarding_application.h"

namespace vorlane {

// The application object. Once the main window's creation installs the error handler
// (`AppException_a`), an error that escapes an event handler is dropped without a message
// (it is written to the log): the interrupted operation simply stops. Created once, by main,
// on the UI thread.
class VorlaneApplication : public platform::DiscardingApplication<QApplication>,
                           public EscapedErrorHandler {
 public:
  VorlaneApplication(int& argc, char** argv, std::shared_ptr<platform::FailureLog> log)
      : DiscardingApplication(argc, argv, std::move(log)) {
    SetDiscarding(false);
  }
  void InstallErrorHandler() override { SetDiscarding(true); }
};

}  // namespace vorlane
