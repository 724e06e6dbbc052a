#pragma once

#include <QAbstractTableModel>

#include "browser/lists/list_model.h"

namespace vorlane {

// Shows a ListModel in a Qt view: cells converted from CP932 at this edge, heading rows
// (File name holding "++*") painted RGB(255, 239, 190). UI thread only; borrows the model,
// which must outlive it.
class ListTableModel : public QAbstractTableModel, private ListObserver {
  Q_OBJECT
 public:
  // `file_name_column`: the cell that decides heading painting; -1 for none.
  ListTableModel(ListModel& model, int file_name_column, QObject* parent = nullptr);
  ~ListTableModel() override;

  ListModel& Model() { return model_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 signals:
  void selectionChangedInModel();

 private:
  void RowsReset() override;
  void RowAppended(std::size_t row) override;
  void RowRemoved(std::size_t row) override;
  void CellChanged(std::size_t row, int column) override;
  void SelectionChanged() override;

  ListModel& model_;
  int file_name_column_;
};

}  // namespace vorlane
