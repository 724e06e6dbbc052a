// The top panel Panel1 and the command row above the tabs.
#include <QHBoxLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QSpinBox>
#include <QVBoxLayout>

#include "crawler/shell/ui/wide_combo_box.h"
#include "crawler/shell/ui/widget_factory.h"
#include "crawler/shell/ui/window_parts.h"
#include "platform/qt/qt_text.h"

namespace zarn {

// Builds two rows: search button, keyword and thread count above; engine, file name filters and
// progress below. Handlers and bindings keep references into the model, so it must exist for as
// long as they can run.
QWidget* BuildTopPanel(PartContext& c) {
  MainWindowModel& model = c.model;
  auto* panel = Named(new QWidget, "Panel1");
  auto* rows = new QVBoxLayout(panel);
  rows->setContentsMargins(2, 2, 2, 2);
  rows->setSpacing(2);

  auto* first = new QHBoxLayout;
  auto* find = MakeButton("BtnFind", "検索", "", [&model] { model.Find(); });
  c.commands.Add(Command::kFind, find);
  auto* keyword = Named(new WideComboBox, "ComboBox2");
  keyword->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  c.bindings.History(keyword, &model.settings().keyword_box);
  // Enter in the keyword box acts as BtnFind while BtnFind is enabled.
  QObject::connect(keyword, &WideComboBox::enterPressed, keyword,
                   Guarded([&model] { model.Find(); }));
  auto* threads = Named(new QSpinBox, "SpinEdit1", "スレッド");
  c.bindings.Spin(threads, &model.settings().threads, kThreadsRange);
  first->addWidget(find);
  first->addWidget(keyword, 1);
  first->addWidget(threads);

  auto* second = new QHBoxLayout;
  auto* engines = Named(new WideComboBox, "ComboBox3");
  engines->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  // An emptied box reports index -1, which is dropped here. The range check matters because
  // Chosen() uses the index on the array without a check of its own.
  QObject::connect(engines, &QComboBox::currentIndexChanged, engines, [&model](int index) {
    if (index >= 0 && index < kSearchEngineSlots) model.engines().index = index;
  });
  c.bindings.Custom([engines, &model] {
    // Without the block the rebuilding would change the choice: with slot index 3 chosen, the
    // first addItem makes item 0 current, the handler above would write 0 into the model, and
    // setCurrentIndex would then show the first engine.
    QSignalBlocker block(engines);
    engines->clear();
    for (const SearchEngineSlot& slot : model.engines().entries)
      engines->addItem(platform::QStringFromCp932(slot.title));
    engines->setCurrentIndex(model.engines().index);
  });
  auto* filters = Named(new QLineEdit, "Edit2", "ファイル名候補");
  c.bindings.Line(filters, &model.values().name_filters);
  // MainWindow finds this bar by its object name and sets its value itself, so the name must stay
  // the same in both places.
  auto* progress = Named(new QProgressBar, "ProgressBar1");
  // QProgressBar ignores a value outside its range: 15 fills the bar, while 16 would leave it as
  // it was.
  progress->setRange(0, 15);
  progress->setValue(0);
  progress->setTextVisible(false);
  progress->setFixedWidth(60);
  second->addWidget(engines);
  second->addWidget(filters, 1);
  second->addWidget(progress);

  // The widgets were made without a parent; adding the row's layout here makes them children of
  // the panel, which then owns them.
  rows->addLayout(first);
  rows->addLayout(second);
  return panel;
}

// Builds the row of buttons and toggles with the browser status at its end. Only the widgets given
// to c.commands have their enabled state set from the model's commands.
QWidget* BuildCommandRow(PartContext& c) {
  MainWindowModel& model = c.model;
  auto* row = Named(new QWidget, "CommandRow");
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(2, 0, 2, 0);
  layout->setSpacing(2);

  auto* files = MakeButton("Button2", "Files", "DLフォルダを開きます",
                           [&model] { model.OpenDownloadFolder(); });
  auto* stop = MakeButton("Button9", "S", "停止", [&model] { model.Stop(); });
  c.commands.Add(Command::kStop, stop);
  auto* clear =
      MakeButton("Button10", "D", "キーワード履歴削除", [&model] { model.ClearKeywordHistory(); });
  auto* help = MakeButton("Button1", "H", "Help", [&model] { model.OfferHelp(); });
  auto* slideshow = MakeToggle("CheckBox21", "閃光B", "スライドショーみたいなもの",
                               [&model](bool on) { model.SetSlideshowOpen(on); });
  // The external download manager zarn hands its files to.
  auto* irvine = MakeToggle("CheckBox23", "aria2", "ファイルを aria2 に渡してダウンロードさせます",
                            [&model](bool on) { model.SetDownloadManager(on); });
  c.bindings.Custom([irvine, &model] {
    // Showing the model's value must not run the toggle's handler, which would call
    // SetDownloadManager again.
    QSignalBlocker quiet(irvine);
    irvine->setChecked(model.values().download_manager);
  });
  c.commands.Add(Command::kSlideshow, slideshow);
  c.commands.Add(Command::kIrvine, irvine);
  auto* status = Named(new QLineEdit, "Edit16");
  status->setReadOnly(true);
  status->setFrame(false);
  status->setFocusPolicy(Qt::NoFocus);
  // The text comes from a call and not from a stored string, so there is no value to bind; it is
  // fetched anew at each refresh.
  c.bindings.Custom([status, &model] {
    status->setText(platform::QStringFromCp932(model.browser().StatusText()));
  });

  // The list's order is the order on screen, left to right. Its element type is spelled out
  // because buttons and toggles need a common pointer type.
  for (QWidget* w : std::initializer_list<QWidget*>{files, stop, clear, help, slideshow, irvine}) {
    layout->addWidget(w);
  }
  // The stretch gives the status text all the width that the buttons leave.
  layout->addWidget(status, 1);
  return row;
}

}  // namespace zarn
