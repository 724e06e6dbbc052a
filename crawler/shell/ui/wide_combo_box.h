#pragma once

#include <QComboBox>

namespace zarn {

// A combo box whose opened list is as wide as its widest item: the widest text in the box's
// font plus 4 pixels, plus a vertical scroll bar when it has more items than it shows at
// once, but never wider than the screen. UI thread only.
class WideComboBox : public QComboBox {
  Q_OBJECT

 public:
  explicit WideComboBox(QWidget* parent = nullptr);
  void showPopup() override;

 protected:
  // Enter has been answered by the edit's returnPressed; the box must not hand it back to
  // the edit, which would report it a second time.
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace zarn
