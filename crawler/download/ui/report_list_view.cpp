/*
 * A tree view run as a flat table. The constructor creates the model, installs it with the row
 * delegate and gives the model a hook that selects and scrolls to a row. ShowReportList only binds
 * a list to that model; from then on the model's signals drive the view. Selection is read and set
 * by row number, and the grid is painted over each row once the base class has drawn it.
 */
#include "crawler/download/ui/report_list_view.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

namespace zarn {
namespace {

// Rows a little taller than the text, so that the grid line under a row never crosses the
// descenders of its letters.
class RowDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(size.height() + 3);
    return size;
  }
};

}  // namespace

ReportListView::ReportListView(QStringList captions, QWidget* parent)
    : QTreeView(parent), table_(new ReportTableModel(std::move(captions), this)) {
  setModel(table_);
  // The view does not take ownership of a delegate, so the parent argument is what gets it
  // deleted.
  setItemDelegate(new RowDelegate(this));
  setRootIsDecorated(false);
  setItemsExpandable(false);
  // Qt measures one row and uses its height for the rest, which fits a delegate that adds the same
  // 3 pixels to each row.
  setUniformRowHeights(true);  // 100,000 rows stay smooth
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setAlternatingRowColors(false);
  setStyleSheet("QTreeView { background: white; }");
  header()->setMinimumSectionSize(1);
  header()->setStretchLastSection(false);
  header()->setSectionsClickable(true);
  // The hook holds a bare `this`; the model is a child of this view and is destroyed with it.
  table_->scroll_to = [this](int row) {
    const QModelIndex at = table_->index(row, 0);
    setCurrentIndex(at);
    scrollTo(at);
  };
}

std::optional<std::size_t> ReportListView::SelectedRow() const {
  const QModelIndexList rows = selectionModel()->selectedRows();
  if (rows.isEmpty()) return std::nullopt;
  return static_cast<std::size_t>(rows.first().row());
}

void ReportListView::SelectRow(std::size_t row) {
  const QModelIndex at = table_->index(static_cast<int>(row), 0);
  // A row past the end gives an invalid index, and the present selection then stays as it is.
  if (!at.isValid()) return;
  selectionModel()->setCurrentIndex(
      at, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  scrollTo(at);
}

// Grid lines: each cell framed in light grey, as a report list draws them.
void ReportListView::drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
  QTreeView::drawRow(painter, option, index);
  // The same painter goes on to draw the following rows, so the grey pen must not leak out.
  painter->save();
  painter->setPen(QColor(0xd0, 0xd0, 0xd0));
  const int bottom = option.rect.bottom();
  painter->drawLine(option.rect.left(), bottom, option.rect.right(), bottom);
  for (int column = 0; column < header()->count(); ++column) {
    // The viewport position already includes horizontal scrolling; a section at 40 that is 60 wide
    // gets its line at x = 99, its last pixel.
    const int x = header()->sectionViewportPosition(column) + header()->sectionSize(column) - 1;
    painter->drawLine(x, option.rect.top(), x, bottom);
  }
  painter->restore();
}

void ShowReportList(ReportListView* view, ReportList& list) { view->table().Bind(&list); }

}  // namespace zarn
