// TabSheet1 "ダウンリスト": the download list, the story pane, the embedded browser and its bar.
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSplitter>
#include <QVBoxLayout>

#include "crawler/shell/ui/list_views.h"
#include "crawler/shell/ui/wide_combo_box.h"
#include "crawler/shell/ui/widget_factory.h"
#include "crawler/shell/ui/window_parts.h"

namespace zarn {

// Takes a finished browser widget and moves it into the lower splitter, which becomes its parent.
// The returned page has no parent until the tab control adopts it.
QWidget* BuildDownloadTab(PartContext& c, QWidget* browser) {
  MainWindowModel& model = c.model;
  auto [tab, layout] = MakePage("TabSheet1");
  layout->setContentsMargins(0, 0, 0, 0);

  auto* story = MakeMemo("Memo1", "連載小説");
  story->setReadOnly(true);
  story->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  browser->setObjectName("WebBrowser2");
  auto* lower = new QSplitter(Qt::Horizontal);
  lower->addWidget(story);
  lower->addWidget(browser);
  // When the pane grows, the browser gets about two shares of the new width for each one the story
  // gets.
  lower->setStretchFactor(0, 1);
  lower->setStretchFactor(1, 2);
  auto* split = new QSplitter(Qt::Vertical);
  split->addWidget(MakeDownloadList());
  split->addWidget(lower);
  split->setStretchFactor(0, 1);
  split->setStretchFactor(1, 1);
  layout->addWidget(split, 1);

  auto* bar = Named(new QWidget, "Panel2");
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(2);
  // The lambdas below capture the model's own object through this reference, not a local copy, so
  // they stay valid after this function returns, for as long as the model lives.
  BrowserBar& browser_bar = model.browser();
  auto* back = MakeButton("Button11", "戻る", "", [&browser_bar] { browser_bar.Back(); });
  auto* forward = MakeButton("Button12", "進む", "", [&browser_bar] { browser_bar.Forward(); });
  auto* reload = MakeButton("Button14", "再読", "", [&browser_bar] { browser_bar.Reload(); });
  auto* address = Named(new WideComboBox, "ComboBox4", "基準URL");
  address->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  address->setMinimumContentsLength(4);
  c.bindings.History(address, &model.settings().address_box);
  auto* go = MakeButton("Button13", "Go", "", [&browser_bar] { browser_bar.Go(); });
  // Enter calls Go() directly and not through the button, so the button's enabled state plays no
  // part on this path.
  QObject::connect(address, &WideComboBox::enterPressed, address,
                   Guarded([&browser_bar] { browser_bar.Go(); }));
  auto* collect = MakeButton("Button15", "収集", "", [&model] { model.Collect(); });
  // Registered so that commands_.Apply() in the main window can bring the buttons in line with the
  // model's command state.
  c.commands.Add(Command::kBack, back);
  c.commands.Add(Command::kForward, forward);
  c.commands.Add(Command::kReload, reload);
  c.commands.Add(Command::kGo, go);
  c.commands.Add(Command::kCollect, collect);
  row->addWidget(back);
  row->addWidget(forward);
  row->addWidget(reload);
  row->addWidget(address, 1);
  row->addWidget(go);
  row->addWidget(collect);
  layout->addWidget(bar);
  return tab;
}

}  // namespace zarn
