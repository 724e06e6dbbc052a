// TabSheet5 "設定": list and file options, FTP, the download folder and the status numbers.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

#include "crawler/shell/ui/widget_factory.h"
#include "crawler/shell/ui/window_parts.h"

namespace zarn {

QWidget* BuildSetupTab(PartContext& c) {
  MainWindowModel& model = c.model;
  ZarnSettings& s = model.settings();
  auto [tab, layout] = MakePage("TabSheet5");
  layout->setSpacing(2);

  auto* options = new QGridLayout;
  // The bindings keep only the value pointers, which lead into the settings, so the table itself
  // may end with this function.
  const struct {
    const char* name;
    const char* caption;
    bool* value;
  } checks[] = {
      {"CheckBox11", "オートスクロール", &s.auto_scroll},
      {"CheckBox12", "ダウンリスト簡略化", &s.simple_list},
      {"CheckBox13", "ダウンリスト自動清掃", &s.list_auto_clean},
      {"CheckBox18", "ファイルに説明を付ける", &s.explanation},
      {"CheckBox19", "独自リストの利用", &s.my_list},
      {"CheckBox27", "検索後即座にDLする", &s.search_to_down},
  };
  int i = 0;
  for (const auto& check : checks) {
    auto* box = MakeCheck(check.name, check.caption);
    c.bindings.Check(box, check.value);
    // Fills two columns row by row: the third box (i = 2) goes to row 1, column 0, and the sixth
    // (i = 5) to row 2, column 1.
    options->addWidget(box, i / 2, i % 2);
    ++i;
  }
  layout->addLayout(options);
  auto* rows_row = new QHBoxLayout;
  auto* rows = Named(new QSpinBox, "SpinEdit5");
  c.bindings.Spin(rows, &s.download_list_rows, kListRowsRange);
  rows_row->addWidget(rows);
  rows_row->addWidget(MakeLabel("行くらい　最大表示"));
  rows_row->addStretch(1);
  layout->addLayout(rows_row);

  auto* ftp = MakeGroup("FTP設定");
  auto* ftp_grid = new QGridLayout(ftp);
  auto* id = Named(new QLineEdit, "Edit4");
  c.bindings.Line(id, &s.ftp_id);
  auto* pass = Named(new QLineEdit, "Edit13");
  pass->setEchoMode(QLineEdit::PasswordEchoOnEdit);  // not shown on screen while at rest
  // The echo mode changes only what is displayed; the binding still receives the text as typed.
  c.bindings.Line(pass, &s.ftp_password);
  auto* pasv = MakeCheck("CheckBox15", "PASV");
  c.bindings.Check(pasv, &s.passive_ftp);
  // A negative switch: checked sets no_ftp to true, and FTP is then not to be used.
  auto* no_ftp = MakeCheck("CheckBox14", "FTPを利用しない");
  c.bindings.Check(no_ftp, &s.no_ftp);
  ftp_grid->addWidget(MakeLabel("ID"), 0, 0);
  ftp_grid->addWidget(id, 0, 1);
  ftp_grid->addWidget(pasv, 0, 2);
  ftp_grid->addWidget(MakeLabel("Pass"), 1, 0);
  ftp_grid->addWidget(pass, 1, 1);
  ftp_grid->addWidget(no_ftp, 1, 2);
  layout->addWidget(ftp);

  auto* folder = MakeGroup("保存フォルダ");
  auto* folder_row = new QHBoxLayout(folder);
  auto* down = Named(new QLineEdit, "Edit14");
  // Typing here writes the folder directly, while a folder set in the model, as through the button
  // beside it, shows at the next Refresh().
  c.bindings.Line(down, &s.download_folder);
  auto* browse = MakeButton("Button8", "参照", "", [&model] { model.ChooseDownloadFolder(); });
  folder_row->addWidget(down, 1);
  folder_row->addWidget(browse);
  layout->addWidget(folder);

  auto* status = MakeGroup("ステータス");
  auto* status_grid = new QGridLayout(status);
  // These are display-only. Each label reads its string again at every Refresh(), so the strings
  // must stay at the same address in the model.
  const struct {
    const char* name;
    const char* caption;
    const std::string* value;
  } numbers[] = {
      {"Label8", "総ダウンロードファイル数", &s.total_downloads},
      {"Label10", "ハードディスク容量/MB", &model.values().disk_size_mb},
      {"Label12", "空ディスク容量/MB", &model.values().disk_free_mb},
  };
  // Starts again at 0, since the counter now gives the row in a second grid; left at 6, the
  // numbers would begin in row 6.
  i = 0;
  for (const auto& number : numbers) {
    auto* label = Named(new QLabel, number.name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Lets the user mark a number with the mouse and copy it.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    c.bindings.Label(label, number.value);
    status_grid->addWidget(MakeLabel(number.caption), i, 0);
    status_grid->addWidget(label, i, 1);
    ++i;
  }
  layout->addWidget(status);
  layout->addStretch(1);
  return tab;
}

}  // namespace zarn
