/*
 * Passes Qt events on unchanged until discarding is switched on; from then an exception leaving a
 * handler ends that event, and notify returns false.
 */
#include "browser/shell/ui/vorlane_application.h"

#include <exception>

namespace vorlane {

VorlaneApplication::VorlaneApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool VorlaneApplication::notify(QObject* receiver, QEvent* event) {
  if (!discard_errors_) return QApplication::notify(receiver, event);
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception&) {
    return false;
  } catch (...) {
    return false;
  }
}

}  // namespace vorlane
