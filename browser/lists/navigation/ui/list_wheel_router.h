#pragma once

#include <QObject>

#include "browser/lists/navigation/list_navigation.h"

namespace vorlane {

class ListPane;

// Hands the mouse wheel over the three lists to their wheel rules (the list under the pointer
// takes it), and the wheel over a focused heading button (`Button3`, `Button4`) to the heading
// jumps. UI thread only; borrows the pane and the navigation, which outlive it. (No Q_OBJECT:
// it only filters events.)
class ListWheelRouter : public QObject {
 public:
  ListWheelRouter(ListPane& pane, ListNavigation& navigation);

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  ListPane& pane_;
  ListNavigation& navigation_;
};

}  // namespace vorlane
