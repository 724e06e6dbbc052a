/*
 * Delivers Qt events; while discard_errors_ is set, whatever a handler throws is caught and logged
 * and the event reported as not handled, otherwise the exception passes on to the caller.
 */
#include "browser/shell/ui/vorlane_application.h"

#include <exception>

namespace vorlane {

VorlaneApplication::VorlaneApplication(int& argc, char** argv,
                                       std::shared_ptr<platform::FailureLog> log)
    : QApplication(argc, argv), log_(std::move(log)) {}

bool VorlaneApplication::notify(QObject* receiver, QEvent* event) {
  if (!discard_errors_) return QApplication::notify(receiver, event);
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    platform::WriteFailure(log_.get(), "event handler", platform::CurrentExceptionText());
    return false;
  }
}

}  // namespace vorlane
