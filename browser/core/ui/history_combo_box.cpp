/*
 * Shows a HistoryBoxModel in a combo box and writes the user's edits back to it. The model holds
 * the entries and the text; ShowModel rebuilds the widget from them after a change. The writing_
 * flag marks a transfer in progress in either direction, so that neither side answers the other's
 * echo.
 */
#include "browser/core/ui/history_combo_box.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <utility>

#include "browser/core/history_box.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/window_placement.h"

namespace vorlane {
HistoryComboBox::HistoryComboBox(bool editable, QWidget* parent) : QComboBox(parent) {
  setEditable(editable);
  // DropDownWidth adds the scroll bar above the same count of 25, so the two numbers must change
  // together.
  setMaxVisibleItems(25);
  // Qt must not add typed texts as items itself; the entries come from the model.
  setInsertPolicy(QComboBox::NoInsert);
  setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  setMinimumContentsLength(4);
}

void HistoryComboBox::Bind(HistoryBoxModel& model) {
  model_ = &model;
  ShowModel();
  // The model keeps this listener after the widget is gone; the QPointer then turns it into a
  // no-op.
  model.Subscribe([self = QPointer<HistoryComboBox>(this)] {
    if (self && !self->writing_) self->ShowModel();
  });
  connect(this, &QComboBox::editTextChanged, this, [this](const QString& text) {
    // Without this test, the clear and setEditText calls in ShowModel would write half-built texts
    // into the model.
    if (!model_ || writing_) return;
    writing_ = true;
    model_->SetText(platform::Cp932FromQString(text));
    writing_ = false;
  });
}

void HistoryComboBox::ShowModel() {
  // The old value is restored at the end, so a call made during another transfer does not end that
  // one's protection.
  const bool was_writing = std::exchange(writing_, true);
  clear();
  for (const std::string& entry : model_->Entries()) addItem(platform::QStringFromCp932(entry));
  if (const std::optional<std::size_t> selected = model_->Selected()) {
    setCurrentIndex(static_cast<int>(*selected));
  }
  // Selecting an entry also fills the edit field, so the model's text is set last and wins.
  if (isEditable()) setEditText(platform::QStringFromCp932(model_->Text()));
  writing_ = was_writing;
}

void HistoryComboBox::showPopup() {
  // Measured at each opening, so the width follows the current entries, font and style.
  const QFontMetrics metrics(font());
  const int scroll_bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  const int width = DropDownWidth(
      BoxEntries(this),
      [&](const std::string& s) {
        return metrics.horizontalAdvance(platform::QStringFromCp932(s));
      },
      scroll_bar);
  platform::WidenDropDownList(*this, width);
  QComboBox::showPopup();
}

std::vector<std::string> BoxEntries(const QComboBox* box) {
  std::vector<std::string> entries;
  for (int i = 0; i < box->count(); ++i)
    entries.push_back(platform::Cp932FromQString(box->itemText(i)));
  return entries;
}

void SetBoxEntries(QComboBox* box, const std::vector<std::string>& entries) {
  // clear also empties the edit field of an editable box, so the text is saved here and put back
  // at the end.
  const QString text = box->currentText();
  box->clear();
  for (const std::string& entry : entries) box->addItem(platform::QStringFromCp932(entry));
  if (box->isEditable()) box->setEditText(text);
}

}  // namespace vorlane
