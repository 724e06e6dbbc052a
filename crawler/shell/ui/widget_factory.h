#pragma once

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QString>
#include <QVBoxLayout>
#include <concepts>

#include "crawler/shell/error_guard.h"

namespace zarn {

// Small makers for the window's controls. The object name is the control's name (SpinEdit1,
// Button13, ...), so that the window's parts can be found by it; captions and hints are
// UTF-8 literals. UI thread only; the caller owns what is made (through a parent).
QPushButton* MakeButton(const char* name, const char* caption, const char* hint = "");
QCheckBox* MakeCheck(const char* name, const char* caption, const char* hint = "");
QPlainTextEdit* MakeMemo(const char* name, const char* hint = "");
QLabel* MakeLabel(const char* caption);
QGroupBox* MakeGroup(const char* caption);

// Wraps an event handler so that an error it raises is discarded (the window's
// application-wide error handling). It takes only the signal's arguments `fn` accepts.
template <typename Fn>
auto Guarded(Fn fn) {
  return [fn](auto&&... args) -> void requires std::invocable<const Fn&, decltype(args)...> {
    RunDiscardingErrors([&] { fn(args...); });
  };
}

// A button whose click runs `on_click` (guarded).
template <typename Fn>
QPushButton* MakeButton(const char* name, const char* caption, const char* hint, Fn on_click) {
  QPushButton* button = MakeButton(name, caption, hint);
  QObject::connect(button, &QPushButton::clicked, button, Guarded(std::move(on_click)));
  return button;
}

// A check box whose every toggle runs `on_toggle(bool)` (guarded).
template <typename Fn>
QCheckBox* MakeToggle(const char* name, const char* caption, const char* hint, Fn on_toggle) {
  QCheckBox* box = MakeCheck(name, caption, hint);
  QObject::connect(box, &QCheckBox::toggled, box, Guarded(std::move(on_toggle)));
  return box;
}

// A tab page (or inner page) named `name` with a vertical layout of small margins.
struct Page {
  QWidget* widget;
  QVBoxLayout* layout;
};
Page MakePage(const char* name);

template <typename W>
W* Named(W* widget, const char* name, const char* hint = "") {
  widget->setObjectName(QString::fromLatin1(name));
  if (*hint) widget->setToolTip(QString::fromUtf8(hint));
  return widget;
}

}  // namespace zarn
