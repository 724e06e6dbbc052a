/*
 * Keeps widgets and model values equal in both directions. Each binder connects the widget's
 * change signal to a closure that writes the value, and adds a second closure to refreshers_ that
 * shows the value; a label has only the second. Refresh runs those closures in the order the
 * bindings were made. Both kinds hold raw pointers, and the signals are blocked while a value is
 * shown so that showing it is not taken for an edit.
 */
#include "crawler/shell/ui/bindings.h"

#include <QSignalBlocker>

#include "crawler/shell/memo_lines.h"
#include "platform/qt/qt_text.h"

namespace zarn {

namespace {

// A spin box or a slider: a value within a range.
template <typename W>
std::function<void()> BindRanged(W* widget, int* value, IntRange range) {
  // Set before the signal is connected: a widget whose current value lies outside the range
  // changes it here, and that change must not overwrite the model's value.
  widget->setRange(range.min, range.max);
  QObject::connect(widget, &W::valueChanged, widget, [value](int v) { *value = v; });
  return [widget, value] {
    if (widget->value() == *value) return;
    // With signals blocked the closure above does not run, so a clamped value has to be written
    // back by hand. In a range of 1 to 50, a stored 80 shows as 50 and becomes 50 in the model.
    QSignalBlocker block(widget);
    widget->setValue(*value);
    *value = widget->value();  // a value out of range is clamped by the widget
  };
}

}  // namespace

void Bindings::Spin(QSpinBox* box, int* value, IntRange range) {
  refreshers_.push_back(BindRanged(box, value, range));
}

void Bindings::Slider(QSlider* slider, int* value, IntRange range) {
  refreshers_.push_back(BindRanged(slider, value, range));
}

void Bindings::Check(QCheckBox* box, bool* value) {
  QObject::connect(box, &QCheckBox::toggled, box, [value](bool on) { *value = on; });
  refreshers_.push_back([box, value] {
    if (box->isChecked() == *value) return;
    QSignalBlocker block(box);
    box->setChecked(*value);
  });
}

void Bindings::Line(QLineEdit* edit, std::string* value) {
  QObject::connect(edit, &QLineEdit::textChanged, edit,
                   [value](const QString& text) { *value = platform::Cp932FromQString(text); });
  refreshers_.push_back([edit, value] {
    // Both sides are compared as CP932. Leaving an equal text alone keeps the user's cursor and
    // selection where they are.
    if (platform::Cp932FromQString(edit->text()) == *value) return;
    QSignalBlocker block(edit);
    edit->setText(platform::QStringFromCp932(*value));
    edit->setCursorPosition(0);  // the start of a long list stays in view
  });
}

void Bindings::Lines(QPlainTextEdit* edit, std::vector<std::string>* value) {
  QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [edit, value] {
    *value = SplitMemoLines(platform::Cp932FromQString(edit->toPlainText()));
  });
  refreshers_.push_back([edit, value] {
    // Compared as lists of items, not as text: setPlainText would reset the cursor and the undo
    // history, so it runs only when the items differ.
    if (SplitMemoLines(platform::Cp932FromQString(edit->toPlainText())) == *value) return;
    QSignalBlocker block(edit);
    edit->setPlainText(platform::QStringFromCp932(JoinMemoLines(*value)));
  });
}

void Bindings::Text(QPlainTextEdit* edit, std::string* value) {
  QObject::connect(edit, &QPlainTextEdit::textChanged, edit,
                   [edit, value] { *value = platform::Cp932FromQString(edit->toPlainText()); });
  refreshers_.push_back([edit, value] {
    if (platform::Cp932FromQString(edit->toPlainText()) == *value) return;
    QSignalBlocker block(edit);
    edit->setPlainText(platform::QStringFromCp932(*value));
  });
}

void Bindings::History(QComboBox* box, HistoryBox* value) {
  box->setEditable(true);
  box->setInsertPolicy(QComboBox::NoInsert);  // the history rule decides what is listed
  QObject::connect(box, &QComboBox::editTextChanged, box, [value](const QString& text) {
    value->text = platform::Cp932FromQString(text);
  });
  refreshers_.push_back([box, value] {
    // Without the block, clear() would report an empty edit text and wipe value->text before it is
    // shown.
    QSignalBlocker block(box);
    std::vector<std::string> shown;
    for (int i = 0; i < box->count(); ++i)
      shown.push_back(platform::Cp932FromQString(box->itemText(i)));
    if (shown != value->items) {
      box->clear();
      for (const std::string& item : value->items) box->addItem(platform::QStringFromCp932(item));
    }
    // Must follow the rebuilding of the items, which changes the edit text too: with items "a" and
    // "b" and the text "c", the box shows "a" after the first addItem, and "c" only from here on.
    if (platform::Cp932FromQString(box->currentText()) != value->text)
      box->setEditText(platform::QStringFromCp932(value->text));
  });
}

void Bindings::Label(QLabel* label, const std::string* value) {
  refreshers_.push_back([label, value] { label->setText(platform::QStringFromCp932(*value)); });
}

void Bindings::Refresh() const {
  for (const auto& refresh : refreshers_) refresh();
}

}  // namespace zarn
