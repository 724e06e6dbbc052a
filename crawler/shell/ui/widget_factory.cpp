/*
 * Creates the window's basic controls, turning UTF-8 captions into QStrings and passing most
 * controls through Named for the object name and tooltip. Labels and group boxes skip Named, so a
 * caller that needs to find one by name must name it, as BuildTypeTab does with Label9. Each
 * control is returned without a parent.
 */
#include "crawler/shell/ui/widget_factory.h"

namespace zarn {

// The width is fixed once from this caption: text 40 pixels wide gives a 58-pixel button, and a
// later caption change does not resize it.
QPushButton* MakeButton(const char* name, const char* caption, const char* hint) {
  auto* button = Named(new QPushButton(QString::fromUtf8(caption)), name, hint);
  // As narrow as the caption: the window is small and its buttons sit many to a row.
  button->setFixedWidth(button->fontMetrics().horizontalAdvance(button->text()) + 18);
  return button;
}

QCheckBox* MakeCheck(const char* name, const char* caption, const char* hint) {
  return Named(new QCheckBox(QString::fromUtf8(caption)), name, hint);
}

QPlainTextEdit* MakeMemo(const char* name, const char* hint) {
  auto* memo = Named(new QPlainTextEdit, name, hint);
  memo->setLineWrapMode(QPlainTextEdit::NoWrap);
  return memo;
}

QLabel* MakeLabel(const char* caption) { return new QLabel(QString::fromUtf8(caption)); }

Page MakePage(const char* name) {
  auto* widget = Named(new QWidget, name);
  auto* layout = new QVBoxLayout(widget);
  layout->setContentsMargins(2, 2, 2, 2);
  return {widget, layout};
}

QGroupBox* MakeGroup(const char* caption) { return new QGroupBox(QString::fromUtf8(caption)); }

}  // namespace zarn
