#pragma once

#include <QObject>
#include <QPointer>

class QComboBox;
class QDropEvent;
class QKeyEvent;
class QSpinBox;
class QWheelEvent;
class QWidget;

namespace vorlane {

class ListPane;
class VorlaneModel;

// The main window's input routing, as one application-wide event filter that consumes no key:
// `AppMessageHook` and `PageKeyForward` on every key press (seen as the shortcut check that
// precedes it, so that a shortcut cannot hide it), the focus following the mouse over the
// lists, `Button3`, `Button4` and `SpinEdit2` and into the active page (`FormIdle`,
// `LastHoverControl`), the wheel rules the list views do not carry themselves, and files
// dropped on the window (`WMDropFiles`). UI thread only; borrows the model and the widgets,
// which outlive it.
class InputRouting : public QObject {
 public:
  struct Widgets {
    QWidget* window;         // the main window
    ListPane* pane;          // the three lists and their buttons
    QComboBox* url_box;      // ComboBox1
    QComboBox* keyword_box;  // ComboBox3
    QSpinBox* zoom;          // SpinEdit2
  };
  InputRouting(VorlaneModel& model, Widgets widgets, QObject* parent);
  ~InputRouting() override;

  bool eventFilter(QObject* watched, QEvent* event) override;

  // The control under the mouse pointer at the last idle pass.
  QWidget* LastHoverControl() const { return last_hover_; }

 private:
  void KeyDown(QObject* receiver, QKeyEvent* key);
  bool Wheel(QObject* watched, QWheelEvent* wheel);
  void FocusFollowsMouse(QObject* watched);
  void FormIdle();
  void Drop(QDropEvent* drop);
  // Whether a drag or drop delivered to `watched` is the window's: files anywhere on it.
  bool TakesDrop(QObject* watched, const QDropEvent& drop) const;
  // The widget of the active page window's view; nullptr without one.
  QWidget* ActivePageView() const;
  bool InMainWindow(const QWidget* widget) const;

  VorlaneModel& model_;
  Widgets w_;
  QWidget* heading_buttons_[2] = {nullptr, nullptr};  // Button3, Button4
  QPointer<QWidget> last_hover_;
  // A wheel event travels up the widgets until one takes it; its rules apply once.
  const QEvent* last_wheel_ = nullptr;
  unsigned long long last_wheel_time_ = 0;
};

}  // namespace vorlane
