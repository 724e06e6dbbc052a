// TabSheet6 "巡回": crawl conditions and details on an inner tab control, and the power-off
// switch beside it.
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "crawler/shell/ui/widget_factory.h"
#include "crawler/shell/ui/window_parts.h"

namespace zarn {
namespace {

// A slider between its two end labels.
QHBoxLayout* SliderRow(QSlider* slider, const char* left, const char* right) {
  // The row has no parent until the caller adds it to a layout, which then takes it over along
  // with the slider and labels.
  auto* row = new QHBoxLayout;
  row->addWidget(MakeLabel(left));
  row->addWidget(slider, 1);
  row->addWidget(MakeLabel(right));
  return row;
}

QSlider* MakeSlider(const char* name) {
  auto* slider = Named(new QSlider(Qt::Horizontal), name);
  slider->setTickPosition(QSlider::NoTicks);
  return slider;
}

// Builds the page around fields of the model's settings. The bindings keep the addresses of those
// fields, so the settings must stay in place for as long as the bindings are used.
QWidget* BuildConditionsPage(PartContext& c) {
  ZarnSettings& s = c.model.settings();
  auto [page, layout] = MakePage("Conditions");

  auto* overdrive = MakeGroup("オーバードライブ");
  auto* od = new QVBoxLayout(overdrive);
  auto* od_row = new QHBoxLayout;
  auto* on = MakeCheck("CheckBox24", "ON");
  c.bindings.Check(on, &s.overdrive);
  auto* cycles = Named(new QSpinBox, "SpinEdit6", "オーバードライブ巡回数");
  c.bindings.Spin(cycles, &s.overdrive_cycles, kOverdriveRange);
  od->addWidget(on);
  od_row->addWidget(MakeLabel("オーバードライブ巡回数"));
  od_row->addWidget(cycles);
  od_row->addStretch(1);
  od->addLayout(od_row);
  auto* precision = MakeSlider("TrackBar1");
  c.bindings.Slider(precision, &s.precision, kPrecisionRange);
  // The left end is the range minimum and is labelled as high precision, so a smaller value stands
  // for a finer crawl.
  od->addLayout(SliderRow(precision, "精度　　　高", "低"));
  layout->addWidget(overdrive);
  // The group "巡回優先アンカーワード" (CheckBox22, Memo7) is hidden; its values live in the
  // model (aword, WindowValues::anchor_words).

  auto* priority = MakeGroup("優先巡回URL");
  auto* pr = new QVBoxLayout(priority);
  auto* pr_on = MakeCheck("CheckBox25", "ON");
  // This switch sets next_page_detection, while the memo below it fills priority_urls; the two are
  // stored separately.
  c.bindings.Check(pr_on, &s.next_page_detection);
  auto* patterns = MakeMemo("Memo6");
  // Each line of the memo becomes one entry of the list.
  c.bindings.Lines(patterns, &s.priority_urls);
  pr->addWidget(pr_on);
  pr->addWidget(patterns, 1);
  layout->addWidget(priority, 1);

  auto* size = MakeGroup("ファイルサイズ");
  auto* sz = new QGridLayout(size);
  auto* max = Named(new QSpinBox, "SpinEdit3", "ファイル最大値（MB）");
  c.bindings.Spin(max, &s.max_size_mb, kMaxSizeRange);
  auto* unknown = MakeCheck("CheckBox26", "Size不明でも取得");
  c.bindings.Check(unknown, &s.unknown_size);
  sz->addWidget(MakeLabel("ファイル最大値（MB）"), 0, 0);
  sz->addWidget(max, 0, 1);
  sz->addWidget(unknown, 1, 0, 1, 2);
  // The empty third column takes the spare width, so the spin box stays next to its label.
  sz->setColumnStretch(2, 1);
  layout->addWidget(size);
  return page;
}

QWidget* BuildDetailsPage(PartContext& c) {
  ZarnSettings& s = c.model.settings();
  auto [page, layout] = MakePage("Details");
  auto* form = new QFormLayout;
  auto* page_timeout = Named(new QSpinBox, "SpinEdit13");
  // Both timeouts are in milliseconds and share one range; 5000 means five seconds.
  c.bindings.Spin(page_timeout, &s.page_timeout, kTimeoutRange);
  auto* download_timeout = Named(new QSpinBox, "SpinEdit14");
  c.bindings.Spin(download_timeout, &s.download_timeout, kTimeoutRange);
  auto* agent = Named(new QLineEdit, "Edit21");
  c.bindings.Line(agent, &s.agent);
  form->addRow(MakeLabel("Time out　検索(ms 1000=1ｓ)"), page_timeout);
  form->addRow(MakeLabel("Time out　ＤＬ (ms 1000=1s)"), download_timeout);
  form->addRow(MakeLabel("エージェント名"), agent);
  layout->addLayout(form);
  auto* tempo = MakeSlider("TrackBar2");
  c.bindings.Slider(tempo, &s.tempo, kTempoRange);
  // The left end is labelled fast and the right end slow, so a larger tempo value means a slower
  // crawl.
  layout->addLayout(SliderRow(tempo, "巡回テンポ　　速い", "遅い"));
  // Keeps the controls at the top of the page when the tab is taller than they need.
  layout->addStretch(1);
  return page;
}

}  // namespace

// Both inner pages are filled from the same context, so a single Refresh() updates them whether or
// not they are in front.
QWidget* BuildCrawlTab(PartContext& c) {
  auto [tab, layout] = MakePage("TabSheet6");
  auto* inner = Named(new QTabWidget, "PageControl2");
  inner->addTab(BuildConditionsPage(c), QString::fromUtf8("巡回条件"));
  inner->addTab(BuildDetailsPage(c), QString::fromUtf8("詳細"));
  auto* power_off = MakeCheck("CheckBox16", "終了後電源断");
  // Bound to values() and not to settings(), unlike the other controls of this tab.
  c.bindings.Check(power_off, &c.model.values().power_off_after);
  // As the corner widget of the tab control, the switch stays visible whichever inner page is
  // open.
  inner->setCornerWidget(power_off, Qt::TopRightCorner);
  layout->addWidget(inner);
  return tab;
}

}  // namespace zarn
