/*
 * Bridges Qt combo boxes and the history code, which works on CP932 strings: entries are converted
 * on the way out, changed there and converted back into the box.
 */
#include "browser/shell/ui/history_combo_box.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>

#include "browser/shell/history_box.h"
#include "common/codeset.h"

namespace vorlane {
namespace {

QString U(const std::string& cp932) { return QString::fromStdString(common::Cp932ToUtf8(cp932)); }
std::string S(const QString& text) { return common::Utf8ToCp932(text.toStdString()); }

}  // namespace

HistoryComboBox::HistoryComboBox(bool editable, QWidget* parent) : QComboBox(parent) {
  setEditable(editable);
  setMaxVisibleItems(25);
  // Qt adds nothing by itself on Enter; ComboaddBox() puts entries in.
  setInsertPolicy(QComboBox::NoInsert);
  setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  setMinimumContentsLength(4);
}

void HistoryComboBox::showPopup() {
  const QFontMetrics metrics(font());
  const int scroll_bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  // Entries are measured after conversion back to QString, so the widths are those of the text as
  // shown.
  const int width = DropDownWidth(
      BoxEntries(this), [&](const std::string& s) { return metrics.horizontalAdvance(U(s)); },
      scroll_bar);
  // The list may be wider than the box but not narrower.
  view()->setMinimumWidth(std::max(width, this->width()));
  QComboBox::showPopup();
}

std::vector<std::string> BoxEntries(const QComboBox* box) {
  std::vector<std::string> entries;
  for (int i = 0; i < box->count(); ++i) entries.push_back(S(box->itemText(i)));
  return entries;
}

void SetBoxEntries(QComboBox* box, const std::vector<std::string>& entries) {
  // Saved first, because clear() also empties the edit field.
  const QString text = box->currentText();
  box->clear();
  for (const std::string& entry : entries) box->addItem(U(entry));
  if (box->isEditable()) box->setEditText(text);
}

void ComboaddBox(QComboBox* box) {
  HistoryBox history{S(box->currentText()), BoxEntries(box), std::nullopt};
  Comboadd(history);
  SetBoxEntries(box, history.entries);
  if (history.selected) box->setCurrentIndex(static_cast<int>(*history.selected));
  // Set last, since selecting an index puts that entry's text into the edit field.
  if (box->isEditable()) box->setEditText(U(history.text));
}

}  // namespace vorlane
