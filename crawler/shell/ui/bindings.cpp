#include "crawler/shell/ui/bindings.h"

#include <QSignalBlocker>

#include "crawler/shell/memo_lines.h"
#include "crawler/shell/ui/qt_text.h"

namespace zarn {

void Bindings::Spin(QSpinBox* box, int* value, IntRange range) {
  box->setRange(range.min, range.max);
  QObject::connect(box, &QSpinBox::valueChanged, box, [value](int v) { *value = v; });
  refreshers_.push_back([box, value] {
    if (box->value() == *value) return;
    QSignalBlocker block(box);
    box->setValue(*value);
    *value = box->value();  // a value out of range is clamped by the box
  });
}

void Bindings::Slider(QSlider* slider, int* value, IntRange range) {
  slider->setRange(range.min, range.max);
  QObject::connect(slider, &QSlider::valueChanged, slider, [value](int v) { *value = v; });
  refreshers_.push_back([slider, value] {
    if (slider->value() == *value) return;
    QSignalBlocker block(slider);
    slider->setValue(*value);
    *value = slider->value();
  });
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
                   [value](const QString& text) { *value = Sjis(text); });
  refreshers_.push_back([edit, value] {
    if (Sjis(edit->text()) == *value) return;
    QSignalBlocker block(edit);
    edit->setText(Q(*value));
  });
}

void Bindings::Lines(QPlainTextEdit* edit, std::vector<std::string>* value) {
  QObject::connect(edit, &QPlainTextEdit::textChanged, edit,
                   [edit, value] { *value = SplitMemoLines(Sjis(edit->toPlainText())); });
  refreshers_.push_back([edit, value] {
    if (SplitMemoLines(Sjis(edit->toPlainText())) == *value) return;
    QSignalBlocker block(edit);
    edit->setPlainText(Q(JoinMemoLines(*value)));
  });
}

void Bindings::Text(QPlainTextEdit* edit, std::string* value) {
  QObject::connect(edit, &QPlainTextEdit::textChanged, edit,
                   [edit, value] { *value = Sjis(edit->toPlainText()); });
  refreshers_.push_back([edit, value] {
    if (Sjis(edit->toPlainText()) == *value) return;
    QSignalBlocker block(edit);
    edit->setPlainText(Q(*value));
  });
}

void Bindings::History(QComboBox* box, HistoryBox* value) {
  box->setEditable(true);
  box->setInsertPolicy(QComboBox::NoInsert);  // the history rule decides what is listed
  QObject::connect(box, &QComboBox::editTextChanged, box,
                   [value](const QString& text) { value->text = Sjis(text); });
  refreshers_.push_back([box, value] {
    QSignalBlocker block(box);
    std::vector<std::string> shown;
    for (int i = 0; i < box->count(); ++i) shown.push_back(Sjis(box->itemText(i)));
    if (shown != value->items) {
      box->clear();
      for (const std::string& item : value->items) box->addItem(Q(item));
    }
    if (Sjis(box->currentText()) != value->text) box->setEditText(Q(value->text));
  });
}

void Bindings::Label(QLabel* label, const std::string* value) {
  refreshers_.push_back([label, value] { label->setText(Q(*value)); });
}

void Bindings::Refresh() const {
  for (const auto& refresh : refreshers_) refresh();
}

}  // namespace zarn
