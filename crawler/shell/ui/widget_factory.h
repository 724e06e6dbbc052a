#pragma once

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QString>

namespace zarn {

// Small makers for the window's controls. The object name is the control's name (SpinEdit1,
// Button13, ...), so that the window's parts can be found by it; captions and hints are
// UTF-8 literals. UI thread only; the caller owns what is made (through a parent).
QPushButton* MakeButton(const char* name, const char* caption, const char* hint = "");
QCheckBox* MakeCheck(const char* name, const char* caption, const char* hint = "");
QPlainTextEdit* MakeMemo(const char* name, const char* hint = "");
QLabel* MakeLabel(const char* caption);
QGroupBox* MakeGroup(const char* caption);

template <typename W>
W* Named(W* widget, const char* name, const char* hint = "") {
  widget->setObjectName(QString::fromLatin1(name));
  if (*hint) widget->setToolTip(QString::fromUtf8(hint));
  return widget;
}

}  // namespace zarn
