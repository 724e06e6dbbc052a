#include "crawler/shell/ui/list_views.h"

#include "crawler/shell/ui/widget_factory.h"

namespace zarn {
namespace {

struct Column {
  const char* caption;
  int width;  // 0: sized to the header
};

// The two lists share their columns but for the caption of the time column.
ReportListView* MakeList(const char* name, const char* hint, const char* time_caption) {
  // Sizes and percent are right-aligned by the table model.
  const Column columns[] = {{"ID", 1},       {"ファイル名", 0},  {"サイズ", 0},
                            {"DLサイズ", 0}, {"%", 33},          {"状態", 43},
                            {"URL", 0},      {time_caption, 55}, {"Pass", 1}};
  QStringList captions;
  for (const Column& column : columns) captions << QString::fromUtf8(column.caption);
  auto* list = Named(new ReportListView(captions), name, hint);
  int i = 0;
  for (const Column& column : columns) {
    if (column.width > 0) list->setColumnWidth(i, column.width);
    ++i;
  }
  return list;
}

}  // namespace

ReportListView* MakeDownloadList() {
  return MakeList("ListView1", "訪問URL[ダブルクリックで呼び出し]", "開始時");
}

ReportListView* MakeResumeList() { return MakeList("ListView3", "", "登録時"); }

}  // namespace zarn
