// TabSheet7 "再起": the resume commands and the resume list with its pop-up menu.
#include <QHBoxLayout>
#include <QMenu>
#include <QVBoxLayout>

#include "crawler/shell/ui/list_views.h"
#include "crawler/shell/ui/widget_factory.h"
#include "crawler/shell/ui/window_parts.h"

namespace zarn {

QWidget* BuildResumeTab(PartContext& c) {
  MainWindowModel& model = c.model;
  auto [tab, layout] = MakePage("TabSheet7");
  auto* row = new QHBoxLayout;
  auto* resume = MakeButton("Button6", "リジューム", "", [&model] { model.ResumeAll(); });
  auto* erase = MakeButton("Button7", "完全消去", "", [&model] { model.Erase(); });
  c.commands.Add(Command::kResume, resume);
  c.commands.Add(Command::kErase, erase);
  row->addWidget(resume);
  row->addWidget(erase);
  row->addStretch(1);
  layout->addLayout(row);

  ReportListView* list = MakeResumeList();
  // The list is the menu's parent, so the menu is freed with it.
  auto* menu = Named(new QMenu(list), "PopupMenu2");
  // An entry with a null name stands for a separator, giving groups of two, two and one.
  const struct {
    const char* name;
    const char* caption;
  } items[] = {{"N5", "上へ"},          {"N6", "下へ"},         {nullptr, nullptr},
               {"N11", "ダウンロード"}, {"N8", "プラウザでDL"}, {nullptr, nullptr},
               {"N10", "消去"}};
  for (const auto& item : items) {
    if (!item.name) {
      menu->addSeparator();
      continue;
    }
    // The object name identifies the action to code that looks it up under the menu.
    menu->addAction(QString::fromUtf8(item.caption))->setObjectName(item.name);
  }
  list->setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(list, &QWidget::customContextMenuRequested, list,
                   [list, menu, &model](const QPoint& at) {
                     // Asked at each right-click, so the answer follows the model's current state
                     // and the menu needs no entry in the command widgets.
                     if (!model.commands().Enabled(Command::kResumeMenu)) return;
                     // For a scrolling view the requested position is relative to the viewport, so
                     // it is mapped from there. popup() returns at once and does not hold up the
                     // event loop.
                     menu->popup(list->viewport()->mapToGlobal(at));
                   });
  layout->addWidget(list, 1);
  return tab;
}

}  // namespace zarn
