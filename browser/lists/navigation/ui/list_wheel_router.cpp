/*
 * Filters wheel events and turns their direction into list steps or heading jumps. The constructor
 * installs the filter on the viewports, where Qt delivers a scroll area's wheel events, and on the
 * heading buttons it finds. A handled event is consumed, so the view does not scroll by itself as
 * well.
 */
#include "browser/lists/navigation/ui/list_wheel_router.h"

#include <QAbstractButton>
#include <QWheelEvent>

#include "browser/core/command_ids.h"
#include "browser/core/ui/command_binder.h"
#include "browser/lists/ui/list_pane.h"

namespace vorlane {

ListWheelRouter::ListWheelRouter(ListPane& pane, ListNavigation& navigation)
    : pane_(pane), navigation_(navigation) {
  for (ListView* view : {pane.TopView(), pane.MidView(), pane.BtmView()}) {
    view->viewport()->installEventFilter(this);
  }
  for (std::string_view name : {cmd::kPreviousHeading, cmd::kNextHeading}) {
    if (auto* button = pane.findChild<QAbstractButton*>(CommandObjectName(name)))
      button->installEventFilter(this);
  }
}

bool ListWheelRouter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::Wheel) return false;
  const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
  // A purely horizontal wheel movement has no vertical delta and is passed on.
  if (delta == 0) return false;
  const bool down = delta < 0;
  if (watched == pane_.TopView()->viewport()) {
    navigation_.TopWheel(down);
  } else if (watched == pane_.MidView()->viewport()) {
    navigation_.MidWheel(down);
  } else if (watched == pane_.BtmView()->viewport()) {
    navigation_.BtmWheel(down);
  } else if (auto* button = qobject_cast<QAbstractButton*>(watched); button && button->hasFocus()) {
    // The wheel direction picks the jump, not which of the buttons has the focus.
    down ? navigation_.NextHeading() : navigation_.PreviousHeading();
  } else {
    return false;
  }
  return true;
}

}  // namespace vorlane
