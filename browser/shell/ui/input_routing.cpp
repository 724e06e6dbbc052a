#include "browser/shell/ui/input_routing.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QSpinBox>
#include <QUrl>
#include <QWebEngineView>
#include <QWheelEvent>

#include "browser/core/command_ids.h"
#include "browser/core/ui/command_binder.h"
#include "browser/lists/ui/list_pane.h"
#include "browser/pages/ui/qt_page_frame.h"
#include "browser/shell/vorlane_model.h"
#include "platform/qt/qt_text.h"

namespace vorlane {
namespace {

// The keys the routing tables name.
constexpr std::pair<int, RoutedKey> kRoutedKeys[] = {
    {Qt::Key_Return, RoutedKey::kEnter}, {Qt::Key_Enter, RoutedKey::kEnter},
    {Qt::Key_L, RoutedKey::kL},          {Qt::Key_F2, RoutedKey::kF2},
    {Qt::Key_F3, RoutedKey::kF3},        {Qt::Key_F4, RoutedKey::kF4},
    {Qt::Key_F6, RoutedKey::kF6},        {Qt::Key_F7, RoutedKey::kF7},
    {Qt::Key_F8, RoutedKey::kF8},        {Qt::Key_F11, RoutedKey::kF11},
    {Qt::Key_F12, RoutedKey::kF12},
};

KeyPress PressOf(const QKeyEvent& key) {
  KeyPress press{RoutedKey::kOther, key.modifiers().testFlag(Qt::ControlModifier)};
  for (const auto& [qt_key, routed] : kRoutedKeys) {
    if (key.key() == qt_key) press.key = routed;
  }
  return press;
}

// Files of the file system only: a link dragged out of a page is the engine's to handle.
bool LocalFilesOnly(const QMimeData* mime) {
  if (!mime->hasUrls()) return false;
  for (const QUrl& url : mime->urls()) {
    if (!url.isLocalFile()) return false;
  }
  return true;
}

bool Within(const QWidget* widget, const QWidget* area) {
  return widget && area && (widget == area || area->isAncestorOf(widget));
}

}  // namespace

InputRouting::InputRouting(VorlaneModel& model, Widgets widgets, QObject* parent)
    : QObject(parent), model_(model), w_(widgets) {
  heading_buttons_[0] =
      w_.pane->findChild<QAbstractButton*>(CommandObjectName(cmd::kPreviousHeading));
  heading_buttons_[1] = w_.pane->findChild<QAbstractButton*>(CommandObjectName(cmd::kNextHeading));
  qApp->installEventFilter(this);
}

InputRouting::~InputRouting() { qApp->removeEventFilter(this); }

bool InputRouting::InMainWindow(const QWidget* widget) const {
  return widget && widget->window() == w_.window;
}

QWidget* InputRouting::ActivePageView() const {
  PageWindow* page = model_.Pages().Active();
  auto* frame = page ? dynamic_cast<QtPageFrame*>(&page->Frame()) : nullptr;
  return frame ? frame->EngineView().widget() : nullptr;
}

bool InputRouting::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::ShortcutOverride:
      // Sent first to the focus object for every key press, before shortcuts are matched; it
      // goes on up the widgets from there, and only its first delivery counts.
      if (watched == QGuiApplication::focusObject()) {
        KeyDown(watched, static_cast<QKeyEvent*>(event));
      }
      return false;
    case QEvent::Wheel:
      return Wheel(watched, static_cast<QWheelEvent*>(event));
    case QEvent::Enter:
      FocusFollowsMouse(watched);
      FormIdle();
      return false;
    case QEvent::MouseMove:
      FormIdle();
      return false;
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      auto* drag = static_cast<QDropEvent*>(event);
      if (!TakesDrop(watched, *drag)) return false;
      drag->acceptProposedAction();
      return true;
    }
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      if (!TakesDrop(watched, *drop)) return false;
      Drop(drop);
      return true;
    }
    default:
      return false;
  }
}

bool InputRouting::TakesDrop(QObject* watched, const QDropEvent& drop) const {
  // The window takes what its children leave; files it takes wherever they are dropped on it,
  // the page area included, whose engine would otherwise open them itself.
  if (watched == w_.window) return drop.mimeData()->hasUrls();
  return InMainWindow(qobject_cast<QWidget*>(watched)) && LocalFilesOnly(drop.mimeData());
}

void InputRouting::KeyDown(QObject* /*receiver*/, QKeyEvent* key) {
  QWidget* focus = QApplication::focusWidget();
  if (!InMainWindow(focus)) return;  // a dialog's keys are its own
  const bool in_page = model_.Pages().TabCount() > 0 && Within(focus, ActivePageView());
  model_.Keys().AppMessageHook(PressOf(*key), in_page);
}

void InputRouting::FocusFollowsMouse(QObject* watched) {
  ListPane& pane = *w_.pane;
  QWidget* target = nullptr;
  for (ListView* view : {pane.TopView(), pane.MidView(), pane.BtmView()}) {
    if (watched == view || watched == view->viewport()) target = view;
  }
  for (QWidget* control :
       {heading_buttons_[0], heading_buttons_[1], static_cast<QWidget*>(w_.zoom)}) {
    if (control && watched == control) target = control;
  }
  if (target && !target->hasFocus()) target->setFocus(Qt::MouseFocusReason);
}

void InputRouting::FormIdle() {
  if (model_.Pages().TabCount() == 0) return;
  if (w_.url_box->hasFocus() || w_.keyword_box->hasFocus()) return;
  QWidget* under = QApplication::widgetAt(QCursor::pos());
  if (!InMainWindow(under)) return;
  if (under != last_hover_) last_hover_ = under;
  QWidget* page_view = ActivePageView();
  PageWindow* page = model_.Pages().Active();
  if (!Within(under, page_view) || !page || page->View().LocationUrl().empty()) return;
  // The page under the mouse takes the keys and the wheel.
  if (!Within(QApplication::focusWidget(), page_view)) page_view->setFocus(Qt::MouseFocusReason);
}

bool InputRouting::Wheel(QObject* watched, QWheelEvent* wheel) {
  // A wheel event the pointer's widget leaves goes on to its parents as the same event; its
  // rules apply at the first delivery only.
  if (wheel == last_wheel_ && wheel->timestamp() == last_wheel_time_) return false;
  last_wheel_ = wheel;
  last_wheel_time_ = wheel->timestamp();
  auto* widget = qobject_cast<QWidget*>(watched);
  if (!InMainWindow(widget)) return false;
  // The wheel never changes the keyword box or the list-file box, nor does anything while
  // one of them has the focus.
  QComboBox* list_file_box = w_.pane->ComboBox4();
  if (w_.keyword_box->hasFocus() || list_file_box->hasFocus() || Within(widget, w_.keyword_box) ||
      Within(widget, list_file_box)) {
    return true;
  }
  const int delta = wheel->angleDelta().y();
  if (delta == 0) return false;
  const bool down = delta < 0;  // towards the user
  ListPane& pane = *w_.pane;
  const bool over_list = widget == pane.TopView()->viewport() ||
                         widget == pane.MidView()->viewport() ||
                         widget == pane.BtmView()->viewport();
  if (wheel->buttons().testFlag(Qt::LeftButton)) {
    model_.Commands().Execute(down ? cmd::kPageForward : cmd::kPageBack);
    return over_list;  // and nothing else: not the list's own rule either
  }
  bool handled = false;
  if (w_.zoom->hasFocus()) {
    // The zoom command applies the new value (the box's change).
    w_.zoom->setValue(w_.zoom->value() + (down ? 20 : -20));
    handled = Within(widget, w_.zoom);  // the box must not step once more by itself
  }
  for (QWidget* button : heading_buttons_) {
    if (button && button->hasFocus()) {
      down ? model_.Navigation().NextHeading() : model_.Navigation().PreviousHeading();
      handled = true;
      break;
    }
  }
  // The lists' own rows are the list views' (their viewports' wheel router, after this).
  return handled;
}

void InputRouting::Drop(QDropEvent* drop) {
  std::vector<DroppedItem> items;
  for (const QUrl& url : drop->mimeData()->urls()) {
    if (url.isLocalFile()) {
      items.push_back({platform::Cp932FromQString(url.toLocalFile())});
    } else if (url.isValid()) {
      items.push_back({url.toEncoded().toStdString(), true});
    }
  }
  drop->acceptProposedAction();
  model_.Drops().WMDropFiles(items);
}

}  // namespace vorlane
