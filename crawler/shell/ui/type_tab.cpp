// TabSheet2 "Type": the eight file-type rows and the keyword memo.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

#include "crawler/shell/ui/widget_factory.h"
#include "crawler/shell/ui/window_parts.h"

namespace zarn {
namespace {

// The controls of each type's row (type 3's edit is Edit7, its spin edit SpinEdit7).
struct TypeRowNames {
  const char* check;
  const char* edit;
  const char* spin;
};

// Row i here, kFileTypes[i] and settings().file_types[i] describe the same file type, since
// BuildTypeTab uses one index for all three, so they must be reordered together. The names are
// listed because the spin edit numbers do not run evenly: 2, 4, then 7 to 12.
constexpr TypeRowNames kRowNames[kFileTypeCount] = {
    {"CheckBox1", "Edit5", "SpinEdit2"},   {"CheckBox2", "Edit6", "SpinEdit4"},
    {"CheckBox3", "Edit7", "SpinEdit7"},   {"CheckBox4", "Edit8", "SpinEdit8"},
    {"CheckBox5", "Edit9", "SpinEdit9"},   {"CheckBox6", "Edit10", "SpinEdit10"},
    {"CheckBox7", "Edit11", "SpinEdit11"}, {"CheckBox8", "Edit12", "SpinEdit12"},
};

}  // namespace

QWidget* BuildTypeTab(PartContext& c) {
  MainWindowModel& model = c.model;
  auto [tab, layout] = MakePage("TabSheet2");
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(4);
  grid->setVerticalSpacing(2);
  for (int i = 0; i < kFileTypeCount; ++i) {
    const FileTypeInfo& info = kFileTypes[i];
    // A reference, not a copy: the bindings below are given pointers to these fields, which must
    // stay valid after this function returns.
    FileTypeSetting& setting = model.settings().file_types[i];
    auto* check = MakeCheck(kRowNames[i].check, info.caption, info.hint);
    c.bindings.Check(check, &setting.collect);
    auto* edit = Named(new QLineEdit, kRowNames[i].edit, info.hint);
    c.bindings.Line(edit, &setting.extensions);
    auto* spin = Named(new QSpinBox, kRowNames[i].spin, kMinimumSizeHint);
    c.bindings.Spin(spin, &setting.min_size, kMinSizeRange);
    grid->addWidget(check, i, 0);
    grid->addWidget(edit, i, 1);
    grid->addWidget(spin, i, 2);
  }
  // Spare width goes to the extensions edit; the check boxes and spin edits keep their natural
  // width.
  grid->setColumnStretch(1, 1);
  layout->addLayout(grid);

  auto* memo_row = new QHBoxLayout;
  memo_row->addWidget(Named(MakeLabel("キーワード分析"), "Label9"));
  auto* show = MakeCheck("CheckBox20", "見る");
  // This flag lives in the model's values(), not in ZarnSettings, so Zarnini_W does not store it.
  c.bindings.Check(show, &model.values().show_keyword_memo);
  memo_row->addWidget(show);
  memo_row->addStretch(1);
  layout->addLayout(memo_row);
  auto* memo = MakeMemo("Memo4", "国際DL学者　閃光沙が語るこのキーワード");
  memo->setReadOnly(true);
  // The only stretched item of the page, so the memo takes the spare height.
  layout->addWidget(memo, 1);
  return tab;
}

}  // namespace zarn
