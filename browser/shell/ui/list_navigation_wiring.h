#pragma once

#include <QObject>

#include "browser/lists/navigation/list_navigation.h"
#include "browser/lists/navigation/list_sort.h"

class QCheckBox;

namespace vorlane {

class ListPane;

// Walking the lists on the main window: clicks and double-clicks of the three lists, column
// header clicks (sorting) and `CheckBox5`, forwarded to the list navigation. UI thread only;
// borrows the pane, the navigation and the sorter, which outlive it.
class ListNavigationWiring : public QObject {
 public:
  ListNavigationWiring(ListPane& pane, QCheckBox* check_box5, ListNavigation& navigation,
                       ListSorter& sorter);

 private:
  ListNavigation& navigation_;
  ListSorter& sorter_;
};

}  // namespace vorlane
