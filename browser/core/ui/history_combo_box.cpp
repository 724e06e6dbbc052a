#include "browser/core/ui/history_combo_box.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>

#include "browser/core/history_box.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/window_placement.h"

namespace vorlane {
namespace {}  // namespace

HistoryComboBox::HistoryComboBox(bool editable, QWidget* parent) : QComboBox(parent) {
  setEditable(editable);
  setMaxVisibleItems(25);
  setInsertPolicy(QComboBox::NoInsert);
  setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  setMinimumContentsLength(4);
}

void HistoryComboBox::showPopup() {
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
  const QString text = box->currentText();
  box->clear();
  for (const std::string& entry : entries) box->addItem(platform::QStringFromCp932(entry));
  if (box->isEditable()) box->setEditText(text);
}

void ComboaddBox(QComboBox* box) {
  HistoryBox history{platform::Cp932FromQString(box->currentText()), BoxEntries(box), std::nullopt};
  Comboadd(history);
  SetBoxEntries(box, history.entries);
  if (history.selected) box->setCurrentIndex(static_cast<int>(*history.selected));
  if (box->isEditable()) box->setEditText(platform::QStringFromCp932(history.text));
}

}  // namespace vorlane
