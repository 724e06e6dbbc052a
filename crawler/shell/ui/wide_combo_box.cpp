#include "crawler/shell/ui/wide_combo_box.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QStyle>
#include <algorithm>

#include "crawler/shell/drop_down.h"
#include "platform/qt/window_placement.h"

namespace zarn {

WideComboBox::WideComboBox(QWidget* parent) : QComboBox(parent) {
  setMaxVisibleItems(8);  // the list shows eight items before it scrolls
  // The box is as wide as its layout makes it, not as its longest item: a long text must not
  // widen the window.
  setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  setMinimumContentsLength(12);
}

void WideComboBox::showPopup() {
  const QFontMetrics metrics(font());
  int widest = 0;
  for (int i = 0; i < count(); ++i)
    widest = std::max(widest, metrics.horizontalAdvance(itemText(i)));
  const int scroll_bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  platform::WidenDropDownList(*this, DropDownWidth(widest, count(), maxVisibleItems(), scroll_bar));
  QComboBox::showPopup();
}

void WideComboBox::keyPressEvent(QKeyEvent* event) {
  if (isEditable() && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
    event->accept();  // not handed on to the edit, which would pass it back here
    emit enterPressed();
    return;
  }
  QComboBox::keyPressEvent(event);
}

}  // namespace zarn
