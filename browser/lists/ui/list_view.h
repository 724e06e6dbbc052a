#pragma once

#include <QTableView>

#include "browser/lists/ui/list_table_model.h"

namespace vorlane {

// One URL list on screen (`TmyListView`): report style with grid lines, whole-row selection,
// read-only, the selection kept visible without focus, cream background, column widths from
// the model's columns (filling columns share the rest). The selection is the logic model's:
// a click selects there and a selection made there shows here. Raises mouse enter and leave.
// UI thread only; the view owns its Qt model, which borrows the ListModel.
class ListView : public QTableView {
  Q_OBJECT
 public:
  ListView(ListModel& model, int file_name_column, QWidget* parent = nullptr);

  ListModel& Model() { return table_model_->Model(); }
  // The list font's size in points; rows follow its height.
  void SetListFontSize(int points);
  int ListFontSize() const { return font().pointSize(); }
  // Column widths: one per column, ListView::kFills for a column that shares the rest (the
  // model's columns give the widths at start).
  static constexpr int kFills = -1;
  void SetColumnWidths(std::vector<int> widths);
  void ApplyColumnWidths();

 signals:
  void mouseEntered();
  void mouseLeft();

 protected:
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void ShowModelSelection();

  ListTableModel* table_model_;
  std::vector<int> widths_;
  bool syncing_ = false;
};

}  // namespace vorlane
