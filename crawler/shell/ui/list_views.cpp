#include "crawler/shell/ui/list_views.h"

#include <QHeaderView>

#include "crawler/shell/ui/widget_factory.h"

namespace zarn {
namespace {

struct Column {
  const char* caption;
  int width;  // 0: sized to the header
  bool right_aligned;
};

// The two lists share their columns but for the caption of the time column.
QTreeWidget* MakeList(const char* name, const char* hint, const char* time_caption) {
  const Column columns[] = {{"ID", 1, false},      {"ファイル名", 0, false},  {"サイズ", 0, true},
                            {"DLサイズ", 0, true}, {"%", 33, true},           {"状態", 43, false},
                            {"URL", 0, false},     {time_caption, 55, false}, {"Pass", 1, false}};
  auto* list = Named(new QTreeWidget, name, hint);
  list->setRootIsDecorated(false);
  list->setSelectionBehavior(QAbstractItemView::SelectRows);
  list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list->setAlternatingRowColors(false);
  QStringList captions;
  for (const Column& column : columns) captions << QString::fromUtf8(column.caption);
  list->setHeaderLabels(captions);
  list->header()->setMinimumSectionSize(1);
  list->header()->setStretchLastSection(false);
  int i = 0;
  for (const Column& column : columns) {
    if (column.width > 0) list->setColumnWidth(i, column.width);
    if (column.right_aligned) {
      list->headerItem()->setTextAlignment(i, Qt::AlignRight | Qt::AlignVCenter);
    }
    ++i;
  }
  return list;
}

}  // namespace

QTreeWidget* MakeDownloadList() {
  return MakeList("ListView1", "訪問URL[ダブルクリックで呼び出し]", "開始時");
}

QTreeWidget* MakeResumeList() { return MakeList("ListView3", "", "登録時"); }

}  // namespace zarn
