// TabSheet3 "プロクシ" and TabSheet4 "限定": switches with the lists they apply.
#include <QVBoxLayout>

#include "crawler/shell/ui/widget_factory.h"
#include "crawler/shell/ui/window_parts.h"

namespace zarn {
namespace {

// A check box and, under it, the multi-line list it switches.
void AddSwitchedList(PartContext& c, QVBoxLayout* layout, QCheckBox* check, bool* on,
                     const char* memo_name, std::vector<std::string>* lines,
                     QLabel* caption = nullptr) {
  // The check box only records the switch. The memo below stays editable while the switch is off,
  // so a list can be prepared or kept without being applied.
  c.bindings.Check(check, on);
  layout->addWidget(check);
  if (caption) layout->addWidget(caption);
  auto* memo = MakeMemo(memo_name);
  c.bindings.Lines(memo, lines);
  // Each list has the same stretch, so the three lists of the limit tab share the spare height
  // equally.
  layout->addWidget(memo, 1);
}

}  // namespace

QWidget* BuildProxyTab(PartContext& c) {
  ZarnSettings& s = c.model.settings();
  auto [tab, layout] = MakePage("TabSheet3");
  AddSwitchedList(c, layout, MakeCheck("CheckBox9", "プロクシを使う"), &s.use_proxy, "Memo2",
                  &s.proxies, MakeLabel("HTTP用"));
  return tab;
}

// The three switches are independent and can be on together; each has its own flag and its own
// list in the settings.
QWidget* BuildLimitTab(PartContext& c) {
  ZarnSettings& s = c.model.settings();
  auto [tab, layout] = MakePage("TabSheet4");
  AddSwitchedList(c, layout, MakeCheck("CheckBox10", "リストのURLを回避する"), &s.apply_avoid,
                  "Memo3", &s.avoid_list);
  AddSwitchedList(c, layout, MakeCheck("CheckBox28", "起点に含まれる以下のURLのみ巡回する"),
                  &s.apply_only, "Memo8", &s.only_list);
  AddSwitchedList(c, layout, MakeCheck("CheckBox17", "起点に含まれる以下のURLを優先巡回しない"),
                  &s.apply_no_priority, "Memo5", &s.no_priority_list);
  return tab;
}

}  // namespace zarn
