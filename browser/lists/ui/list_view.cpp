/*
 * Shows one list as a table and keeps its selection in step with the logic model in both
 * directions. A click changes Qt's current row, which is written to the model; a selection made in
 * the model comes back as a signal and is shown by `ShowModelSelection`, with `syncing_` stopping
 * the echo. Column widths are kept as wishes in `widths_` and turned into pixels again whenever
 * the space or the model's rows are reset.
 */
#include "browser/lists/ui/list_view.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QResizeEvent>

namespace vorlane {

ListView::ListView(ListModel& model, int file_name_column, QWidget* parent)
    : QTableView(parent), table_model_(new ListTableModel(model, file_name_column, this)) {
  // This comes before the connections below, because setting a model gives the view a new
  // selection model.
  setModel(table_model_);
  setShowGrid(true);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setWordWrap(false);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  verticalHeader()->hide();
  horizontalHeader()->setHighlightSections(false);
  // Without this, the style's minimum section size could widen columns meant to be narrow.
  horizontalHeader()->setMinimumSectionSize(0);
  horizontalHeader()->setStretchLastSection(false);
  QPalette p = palette();
  p.setColor(QPalette::Base, QColor(255, 251, 240));  // cream
  // The selection stays as visible when the list loses the focus.
  for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText}) {
    p.setColor(QPalette::Inactive, role, p.color(QPalette::Active, role));
  }
  setPalette(p);
  for (const ListColumn& c : Model().Columns()) widths_.push_back(c.fills ? kFills : c.width);
  ApplyColumnWidths();

  connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current) {
            if (syncing_) return;
            Model().Select(current.isValid()
                               ? std::optional<std::size_t>(static_cast<std::size_t>(current.row()))
                               : std::nullopt);
          });
  connect(table_model_, &ListTableModel::selectionChangedInModel, this,
          [this] { ShowModelSelection(); });
  connect(table_model_, &QAbstractItemModel::modelReset, this, [this] { ApplyColumnWidths(); });
}

void ListView::SetListFontSize(int points) {
  QFont f = font();
  // Qt needs a positive point size, so zero or less falls back to 9.
  f.setPointSize(points > 0 ? points : 9);
  setFont(f);
  // The minimum is lowered first so that it cannot hold rows taller than a small font needs. A
  // font 15 pixels high gives rows of 19.
  verticalHeader()->setMinimumSectionSize(1);
  verticalHeader()->setDefaultSectionSize(QFontMetrics(f).height() + 4);
  horizontalHeader()->setFont(f);
}

void ListView::SetColumnWidths(std::vector<int> widths) {
  // The count is fitted to the columns: extra widths are dropped and missing ones become 0, which
  // hides the column. For three columns, {50, kFills} becomes {50, kFills, 0}.
  widths.resize(widths_.size(), 0);
  widths_ = std::move(widths);
  ApplyColumnWidths();
}

void ListView::ApplyColumnWidths() {
  int fixed = 0;
  int fills = 0;
  for (int width : widths_) {
    if (width == kFills) {
      ++fills;
    } else {
      fixed += width;
    }
  }
  // With a viewport of 600 and widths {40, kFills, 60, kFills}, 500 pixels remain and each filling
  // column gets 250. A filling column never goes below 40, so a narrow view may need to scroll
  // sideways.
  const int rest = std::max(0, viewport()->width() - fixed);
  for (int i = 0; i < static_cast<int>(widths_.size()); ++i) {
    const int width = widths_[i] == kFills ? std::max(40, rest / std::max(1, fills)) : widths_[i];
    setColumnWidth(i, width);
    setColumnHidden(i, width == 0);
  }
}

void ListView::ShowModelSelection() {
  // Moving the current row below raises `currentRowChanged`; the flag keeps that from selecting in
  // the model again.
  syncing_ = true;
  const std::optional<std::size_t> row = Model().Selected();
  if (row) {
    const QModelIndex index = table_model_->index(static_cast<int>(*row), 0);
    selectionModel()->setCurrentIndex(
        index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(index);
  } else {
    selectionModel()->clearSelection();
    // Clearing the selection leaves the current index in place, so it is reset too; otherwise a
    // click on that same row would not count as a row change.
    selectionModel()->setCurrentIndex({}, QItemSelectionModel::NoUpdate);
  }
  syncing_ = false;
}

void ListView::enterEvent(QEnterEvent* event) {
  QTableView::enterEvent(event);
  emit mouseEntered();
}

void ListView::leaveEvent(QEvent* event) {
  QTableView::leaveEvent(event);
  emit mouseLeft();
}

// The filling columns depend on the viewport's width, so they are shared out again after each
// resize, including when a vertical scroll bar takes some of the width.
void ListView::resizeEvent(QResizeEvent* event) {
  QTableView::resizeEvent(event);
  ApplyColumnWidths();
}

}  // namespace vorlane
