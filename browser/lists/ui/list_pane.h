#pragma once

#include <QCheckBox>
#include <QPushButton>
#include <QSplitter>
#include <QWidget>

#include "browser/core/history_box_model.h"
#include "browser/lists/ui/list_view.h"
#include "browser/lists/url_lists.h"

class QComboBox;
class QMenu;

namespace vorlane {

class CommandBinder;

// The left pane `Panel1`: the header `Panel6` (`Button1`-`Button4`, `LsButton`, `ComboBox4`)
// over the Top list; below a splitter the Mid list; below another the Btm list with its footer
// `Panel5` (`Button5`, `CheckBox2`-`CheckBox4`, `ComboBox5`). Buttons are bound to their
// commands, the two boxes to their history models. UI thread only; borrows the lists, the
// boxes and the binder.
class ListPane : public QWidget {
  Q_OBJECT
 public:
  ListPane(UrlLists& lists, HistoryBoxModel& list_file_box, HistoryBoxModel& link_word_box,
           CommandBinder& binder, QWidget* parent);

  ListView* TopView() { return top_view_; }  // ListView3
  ListView* MidView() { return mid_view_; }  // ListView2
  ListView* BtmView() { return btm_view_; }  // ListView1
  QComboBox* ComboBox4() { return combo4_; }
  QComboBox* ComboBox5() { return combo5_; }
  QCheckBox* CheckBox2() { return check2_; }
  QCheckBox* CheckBox3() { return check3_; }
  QCheckBox* CheckBox4() { return check4_; }

  // The list font size of all three lists.
  void SetListFontSize(int points);
  int ListFontSize() const { return top_view_->ListFontSize(); }
  // `MidBtmAreaHeight`: the Mid and Btm area; `BtmAreaHeight`: the Btm area.
  void SetAreaHeights(int p12_height, int p7_height);
  int MidBtmAreaHeight() const;
  int BtmAreaHeight() const;
  // Shows `menu` on a right click in `view`; the menu's shortcuts act while the list has focus.
  static void AttachPopup(ListView* view, QMenu* menu);

 protected:
  // A double-click in the link-word box records its text in its history.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  ListView* top_view_;
  ListView* mid_view_;
  ListView* btm_view_;
  QSplitter* outer_;  // Top list | Panel12
  QSplitter* inner_;  // Mid list | Panel7
  HistoryBoxModel& link_word_box_;
  QComboBox* combo4_;
  QComboBox* combo5_;
  QCheckBox* check2_;
  QCheckBox* check3_;
  QCheckBox* check4_;
};

}  // namespace vorlane
