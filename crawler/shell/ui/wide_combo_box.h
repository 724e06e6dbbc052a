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

 signals:
  // Enter in an editable box, once per key press: whether the box has the key (it has the
  // focus, and its edit is only its proxy) or its edit had it first.
  void enterPressed();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace zarn
