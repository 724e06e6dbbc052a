#include "crawler/shell/ui/wide_combo_box.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QStyle>
#include <algorithm>

#include "crawler/shell/drop_down.h"

namespace zarn {

void WideComboBox::showPopup() {
  const QFontMetrics metrics(font());
  int widest = 0;
  for (int i = 0; i < count(); ++i)
    widest = std::max(widest, metrics.horizontalAdvance(itemText(i)));
  const int scroll_bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  view()->setMinimumWidth(DropDownWidth(widest, count(), maxVisibleItems(), scroll_bar));
  QComboBox::showPopup();
}

void WideComboBox::keyPressEvent(QKeyEvent* event) {
  if (isEditable() && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
    event->accept();
    return;
  }
  QComboBox::keyPressEvent(event);
}

}  // namespace zarn
