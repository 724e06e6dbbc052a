/*
 * Connects the signals of the three list views, their column headers and a check box to the
 * navigation and sorter objects. A click is reduced to a row number before it is passed on, so the
 * handlers see no Qt index. The work is done in the constructor, and each connection ends with
 * this object.
 */
#include "browser/shell/ui/list_navigation_wiring.h"

#include <QCheckBox>
#include <QHeaderView>

#include "browser/core/command_ids.h"
#include "browser/lists/ui/list_pane.h"

namespace vorlane {

ListNavigationWiring::ListNavigationWiring(ListPane& pane, QCheckBox* check_box5,
                                           ListNavigation& navigation, ListSorter& sorter)
    : navigation_(navigation), sorter_(sorter) {
  auto row_of = [](const QModelIndex& index) { return static_cast<std::size_t>(index.row()); };
  connect(pane.TopView(), &QAbstractItemView::clicked, this,
          [this, row_of](const QModelIndex& i) { navigation_.TopClick(row_of(i)); });
  connect(pane.TopView(), &QAbstractItemView::doubleClicked, this,
          [this, row_of](const QModelIndex& i) { navigation_.TopDoubleClick(row_of(i)); });
  // Both signals lead to the same handler here, so a double-click has no action of its own as it
  // has in the top list.
  for (auto [view, is_mid] : {std::pair{pane.MidView(), true}, std::pair{pane.BtmView(), false}}) {
    for (auto signal : {&QAbstractItemView::clicked, &QAbstractItemView::doubleClicked}) {
      connect(view, signal, this, [this, row_of, is_mid = is_mid](const QModelIndex& i) {
        is_mid ? navigation_.MidClick(row_of(i)) : navigation_.BtmClick(row_of(i));
      });
    }
  }
  for (auto [view, is_top] : {std::pair{pane.TopView(), true}, std::pair{pane.MidView(), false},
                              std::pair{pane.BtmView(), false}}) {
    // QHeaderView emits sectionClicked only while its sections are clickable.
    view->horizontalHeader()->setSectionsClickable(true);
    connect(view->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this, view = view, is_top = is_top](int column) {
              // The model is fetched at the click, not when connecting, so the sort reaches the
              // one the view holds then.
              sorter_.ColumnClick(view->Model(), column, is_top);
            });
  }
  // clicked, unlike toggled, stays silent when code calls setChecked, so setting the box from the
  // program does not navigate.
  connect(check_box5, &QCheckBox::clicked, this,
          [this](bool ticked) { navigation_.SecondUrlToggled(ticked); });
}

}  // namespace vorlane
