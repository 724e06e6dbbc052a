/*
 * Wraps event delivery in a catch-all, so that an exception from a handler is logged and the event
 * reported as not handled.
 */
#include "crawler/shell/ui/discarding_application.h"

namespace zarn {

bool DiscardingApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    platform::WriteFailure(log_.get(), "event handler", platform::CurrentExceptionText());
    return false;
  }
}

}  // namespace zarn
