#include "browser/shell/ui/tform1.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>
#include <QTabBar>
#include <QToolButton>
#include <algorithm>
#include <iostream>

#include "browser/core/command_ids.h"
#include "browser/core/ui/command_binder.h"
#include "browser/core/ui/history_combo_box.h"
#include "browser/core/ui/panel_layout.h"
#include "browser/core/ui/status_panels.h"
#include "browser/core/ui/ui_fonts.h"
#include "browser/core/vorlane_commands.h"
#include "browser/lists/ui/list_pane.h"
#include "browser/shell/shell_commands.h"
#include "browser/shell/ui/about_box.h"
#include "browser/shell/ui/band_tool_bar.h"
#include "browser/shell/ui/bar_customize_dialog.h"
#include "browser/shell/ui/engine_settings_dialog.h"
#include "browser/shell/unsaved_settings.h"
#include "common/program_home.h"
#include "platform/qt/dialog_owner.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/window_placement.h"

namespace vorlane {
namespace {

// The mode buttons in the order the panel shows them, with the browsing mode each stands for
// and its index among RadioButton1 .. RadioButton5.
struct ModeButtonDef {
  const char* caption;
  int radio_index;  // 0 = RadioButton1
  int browse_mode;
};
constexpr ModeButtonDef kModeButtons[] = {
    {"普", 0, 0}, {"IE", 1, 1}, {"I2", 3, 2}, {"固", 4, 3}, {"文", 2, 4},
};

// A spin box of the slide-show band.
QSpinBox* SpinEdit(const char* name, const char* hint_utf8, int low, int high, int step, int value,
                   QWidget* parent) {
  auto* spin = Named<QSpinBox>(name, parent);
  spin->setToolTip(QString::fromUtf8(hint_utf8));
  spin->setRange(low, high);
  spin->setSingleStep(step);
  spin->setValue(value);
  return spin;
}

}  // namespace

TForm1::TForm1(TForm1Services services, QWidget* parent)
    : QMainWindow(parent),
      services_(std::move(services)),
      commands_(VorlaneCommands()),
      settings_(DefaultSettings(services_.home)),
      bars_(DefaultBarLayout()),
      store_(services_.home, services_.working_dir, commands_, services_.dialogs),
      binder_(new CommandBinder(commands_, this)) {
  setObjectName("TForm1");
  setWindowTitle("Vorlane");
  setFont(JapaneseUiFont(12));
  setDockNestingEnabled(false);
  fill_ = std::make_unique<TopListFill>(
      TopListParts{lists_.top, lists_.prefetch_queue, lists_.visited_urls, lists_.flags, commands_,
                   services_.ui},
      RunningListWork{[this] {
                        if (seams_.stop_probe) seams_.stop_probe();
                      },
                      [this] {
                        if (seams_.stop_local_walk) seams_.stop_local_walk();
                      }});

  for (const Command& c : commands_.All()) {
    if (c.kind == CommandKind::kAction) addAction(binder_->Action(c.name));
  }
  BuildBands();

  list_pane_ = new ListPane(lists_, *binder_, this);
  mdi_area_ = new QMdiArea(this);
  mdi_area_->setObjectName("MdiArea");
  mdi_area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  mdi_area_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  splitter1_ = new QSplitter(Qt::Horizontal, this);
  splitter1_->setObjectName("Splitter1");
  splitter1_->addWidget(list_pane_);
  splitter1_->addWidget(mdi_area_);
  splitter1_->setStretchFactor(0, 0);
  splitter1_->setStretchFactor(1, 1);
  splitter1_->setChildrenCollapsible(false);
  setCentralWidget(splitter1_);

  QStatusBar* bar = statusBar();
  bar->setObjectName("StatusBar1");
  bar->setSizeGripEnabled(false);
  bar->setContentsMargins(0, 0, 0, 0);
  status_panels_ = new StatusPanels(status_model_, bar);
  bar->addWidget(status_panels_, 1);

  BuildPopupMenus();
  SetBars(bars_);
  AttachCommands();

  platform::PlaceStoredWindow(*this, {settings_.window.Left, settings_.window.Top,
                                      settings_.window.Width, settings_.window.Height});
  splitter1_->setSizes(
      {settings_.window.P1Width, std::max(1, settings_.window.Width - settings_.window.P1Width)});
  list_pane_->SetListFontSize(settings_.lists.Listfont);
  list_pane_->SetAreaHeights(settings_.window.P12Height, settings_.window.P7Height);
  lists_.top.Select(std::nullopt);
}

TForm1::~TForm1() {
  FormDestroy();
  // The list views show the lists held by this object: they go before its members do.
  delete splitter1_;
}

QComboBox* TForm1::UrlBox() { return combo_box1_; }

void TForm1::BuildBands() {
  const char* titles[kBandCount] = {"ActionMainMenuBar1", "Panel10", "Panel4",
                                    "ActionToolBar1",     "Panel3",  "Panel11"};
  for (int id = 0; id < kBandCount; ++id) {
    bands_[id] = new BandToolBar(id, titles[id], this);
    connect(bands_[id], &BandToolBar::maximiseRequested, this,
            [this](BandToolBar* band) { MaximiseBand(band); });
  }
  menu_bar_ = new QMenuBar(bands_[kMenuBand]);
  menu_bar_->setObjectName("ActionMainMenuBar1");
  menu_bar_->setNativeMenuBar(false);
  menu_bar_->setFont(JapaneseUiFont(12));
  bands_[kMenuBand]->addWidget(menu_bar_);
  bands_[kSlideShowBand]->addWidget(BuildSlideShowPanel());
  bands_[kSearchBand]->addWidget(BuildSearchPanel());
  bands_[kToolBand]->setToolButtonStyle(Qt::ToolButtonIconOnly);
  bands_[kToolBand]->setIconSize(QSize(20, 20));
  bands_[kUrlBand]->addWidget(BuildUrlPanel());
  bands_[kModeBand]->addWidget(BuildModePanel());
  SetBands(DefaultBands());
}

QWidget* TForm1::BuildSlideShowPanel() {
  auto* panel = Named<QWidget>("Panel10", this);
  QHBoxLayout* row = PanelRow(panel);
  speed_button3_ = new QToolButton(panel);
  speed_button3_->setCheckable(true);
  speed_button3_->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
  binder_->BindControl(cmd::kSlideShow, speed_button3_);
  spin_edit1_ = SpinEdit("SpinEdit1", "スライドショーインターバル", 1, 99, 1, 1, panel);
  spin_edit2_ = SpinEdit("SpinEdit2", "拡大／縮小", 1, 500, 10, 100, panel);
  check_box5_ = Named<QCheckBox>("CheckBox5", panel);
  check_box5_->setToolTip(QString::fromUtf8("取得ＵＲＬの次のＵＲＬ"));
  row->addWidget(speed_button3_);
  row->addWidget(spin_edit1_);
  row->addWidget(spin_edit2_);
  row->addWidget(check_box5_);
  return panel;
}

QWidget* TForm1::BuildSearchPanel() {
  auto* panel = Named<QWidget>("Panel4", this);
  QHBoxLayout* row = PanelRow(panel);
  auto* search = Named<QToolButton>("SpeedButton2", panel);
  search->setToolTip(QString::fromUtf8("検索"));
  search->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
  combo_box2_ = Named<HistoryComboBox>("ComboBox2", false, panel);
  combo_box2_->setMinimumWidth(110);
  combo_box3_ = Named<HistoryComboBox>("ComboBox3", true, panel);
  combo_box3_->setFont(JapaneseUiFont(15));
  row->addWidget(search);
  row->addWidget(combo_box2_);
  row->addWidget(combo_box3_, 1);
  return panel;
}

QWidget* TForm1::BuildUrlPanel() {
  auto* panel = Named<QWidget>("Panel3", this);
  QHBoxLayout* row = PanelRow(panel);
  auto* go = Named<QToolButton>("SpeedButton1", panel);
  go->setDefaultAction(binder_->Action(cmd::kGo));
  combo_box1_ = Named<HistoryComboBox>("ComboBox1", true, panel);
  combo_box1_->setFont(JapaneseUiFont(15));
  row->addWidget(go);
  row->addWidget(combo_box1_, 1);
  return panel;
}

QWidget* TForm1::BuildModePanel() {
  auto* panel = Named<QWidget>("Panel11", this);
  mode_panel_ = panel;
  QHBoxLayout* row = PanelRow(panel);
  mode_group_ = new QButtonGroup(panel);
  for (const ModeButtonDef& def : kModeButtons) {
    auto* button = new QRadioButton(QString::fromUtf8(def.caption), panel);
    button->setObjectName(QString("RadioButton%1").arg(def.radio_index + 1));
    radio_buttons_[def.radio_index] = button;
    mode_group_->addButton(button, def.browse_mode);
    row->addWidget(button);
  }
  radio_buttons_[0]->setChecked(true);
  row->addStretch();
  return panel;
}

void TForm1::BuildPopupMenus() {
  ListView* views[] = {list_pane_->TopView(), list_pane_->MidView(), list_pane_->BtmView()};
  const std::vector<PopupMenuDef> menus = PopupMenus();
  for (std::size_t i = 0; i < menus.size(); ++i) {
    auto* menu = new QMenu(views[i]);
    menu->setObjectName(QString::fromStdString(menus[i].name));
    for (const std::string& item : menus[i].items) {
      if (item == "-") {
        menu->addSeparator();
      } else {
        menu->addAction(binder_->Action(item));
      }
    }
    ListPane::AttachPopup(views[i], menu);
  }
}

void TForm1::SetBars(const BarLayout& layout) {
  bars_ = layout;
  for (const Command& c : commands_.All()) {
    if (c.kind == CommandKind::kAction) binder_->SetMenuCaption(c.name, c.caption);
  }
  const QList<QMenu*> old_menus = menu_bar_->findChildren<QMenu*>(Qt::FindDirectChildrenOnly);
  menu_bar_->clear();
  qDeleteAll(old_menus);
  for (const MenuDef& def : bars_.menus) {
    QMenu* menu = menu_bar_->addMenu(platform::QStringFromCp932(def.caption));
    for (const BarItem& item : def.items) {
      if (item.IsSeparator()) {
        menu->addSeparator();
        continue;
      }
      if (!item.caption.empty()) binder_->SetMenuCaption(item.command, item.caption);
      menu->addAction(binder_->Action(item.command));
    }
  }
  BandToolBar* tools = bands_[kToolBand];
  tools->clear();
  for (const BarItem& item : bars_.toolbar) {
    if (item.IsSeparator()) {
      tools->addSeparator();
    } else {
      tools->addAction(binder_->Action(item.command));
    }
  }
  for (BandToolBar* band : bands_) band->updateGeometry();
}

void TForm1::AttachCommands() {
  AttachShellCommands(commands_, ShellCommandTargets{
                                     .dialogs = services_.dialogs,
                                     .engine = services_.engine,
                                     .navigator = navigator_,
                                     .help_url = common::HelpPageUrl(services_.home),
                                     .show_settings =
                                         [this] {
                                           if (seams_.show_settings) seams_.show_settings();
                                         },
                                     .show_bar_customize =
                                         [this] {
                                           auto* dialog = new BarCustomizeDialog(
                                               commands_, bars_,
                                               [this](const BarLayout& layout) { SetBars(layout); },
                                               this);
                                           dialog->setAttribute(Qt::WA_DeleteOnClose);
                                           dialog->show();
                                         },
                                     .show_engine_settings =
                                         [this] {
                                           QWidget* owner = platform::DialogOwner(this);
                                           EngineSettingsDialog dialog(services_.engine, owner);
                                           dialog.exec();
                                         },
                                     .clear_url_box =
                                         [this] {
                                           combo_box1_->clear();
                                           combo_box1_->clearEditText();
                                         },
                                     .clear_keyword_box =
                                         [this] {
                                           combo_box3_->clear();
                                           combo_box3_->clearEditText();
                                         },
                                     .show_about =
                                         [this] {
                                           AboutBox about(platform::DialogOwner(this));
                                           about.exec();
                                         },
                                 });
  commands_.SetHandler(cmd::kClose, [this] { close(); });
  commands_.SetHandler(cmd::kAddHeading, [this] { fill_->N1(); });
  commands_.SetHandler(cmd::kRemoveHeading, [this] { fill_->N2(); });
}

void TForm1::FormCreate() {
  if (created_) return;
  created_ = true;
  LifecycleSteps steps;
  steps.mask_fp_exceptions = MaskFloatingPointExceptions;
  steps.install_error_handler = services_.install_error_handler;
  steps.register_drop_target = [this] { setAcceptDrops(true); };
  steps.create_window_state = [this] {
    status_panels_->Gauge()->hide();
    lists_.flags.ClearAll();
  };
  steps.ShFileOpen = seams_.ShFileOpen;
  steps.Ini_R = [this] { ApplySettings(store_.Ini_R()); };
  steps.GetCachestart = seams_.GetCachestart;
  steps.clear_keep_going = [this] { lists_.flags.ClearAll(); };
  steps.stop_harvest = seams_.stop_harvest;
  steps.stop_probe = seams_.stop_probe;
  steps.stop_local_walk = seams_.stop_local_walk;
  steps.GetCacheend = seams_.GetCacheend;
  // A failed save is reported in a message box once the window has been on the screen (it
  // still exists at the end), else on standard error.
  steps.Ini_W = [this] {
    ReportUnsavedSettings(Ini_W(), shown_ ? &services_.dialogs : nullptr, std::cerr);
  };
  steps.release_queue_lock = [this] { lists_.prefetch_queue.Close(); };
  life_ = std::make_unique<MainLifecycle>(std::move(steps), services_.system);
  life_->FormCreate();
}

void TForm1::FormDestroy() {
  if (!created_ || destroyed_) return;
  destroyed_ = true;
  life_->FormDestroy();
}

void TForm1::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (shown_ || !life_) return;
  shown_ = true;
  life_->FormShow(settings_.shell.Homepage, services_.arguments, navigator_);
}

void TForm1::closeEvent(QCloseEvent* event) {
  if (life_) life_->FormClose();
  event->accept();
}

void TForm1::ApplySettings(const Settings& s) {
  // "Vn_set1.ini", Setup: texts into the fields, then the controls in the table's order.
  settings_ = s;
  spin_edit1_->setValue(s.lists.Sldshow);
  if (s.sources.Shengindex >= 0 && s.sources.Shengindex < combo_box2_->count()) {
    combo_box2_->setCurrentIndex(s.sources.Shengindex);
  }
  list_pane_->SetListFontSize(s.lists.Listfont);
  auto append = [](QComboBox* box, const std::vector<std::string>& entries) {
    std::vector<std::string> all = BoxEntries(box);
    all.insert(all.end(), entries.begin(), entries.end());
    SetBoxEntries(box, all);
  };
  append(combo_box1_, s.shell.Urllist);
  append(combo_box3_, s.sources.Searchword);
  append(list_pane_->ComboBox4(), s.lists.Listpass);
  SetBoxEntries(list_pane_->ComboBox5(), s.harvest.Igurllist);
  list_pane_->CheckBox2()->setChecked(s.harvest.Harfonly);
  list_pane_->CheckBox3()->setChecked(s.harvest.IgOn);
  list_pane_->CheckBox4()->setChecked(s.harvest.Ig_or_nes);
  if (seams_.set_mode_buttons) {
    seams_.set_mode_buttons(s.pages.RadioButton);
  } else {
    CheckModeButtons(s.pages.RadioButton);
  }
  // Form: the panes, then the window.
  splitter1_->setSizes({s.window.P1Width, std::max(1, s.window.Width - s.window.P1Width)});
  list_pane_->SetAreaHeights(s.window.P12Height, s.window.P7Height);
  platform::PlaceStoredWindow(*this,
                              {s.window.Left, s.window.Top, s.window.Width, s.window.Height});
  // "Vn_set2.ini".
  lists_.filter.Replace(s.filters);
  // "Vn_bandpos.ini".
  if (s.bars.bands) {
    std::vector<Band> bands = CurrentBands();
    ApplyStoredBands(bands, *s.bars.bands);
    SetBands(bands);
  }
  // "Vn_barset.dat".
  if (s.bars.bars) SetBars(*s.bars.bars);
}

void TForm1::CheckModeButtons(const std::array<bool, 5>& checked) {
  // Each button takes its stored state in turn; checking one unchecks the others, so the last
  // one stored as checked wins and none may be checked.
  mode_group_->setExclusive(false);
  for (std::size_t i = 0; i < checked.size(); ++i) {
    if (checked[i]) {
      for (QRadioButton* other : radio_buttons_) other->setChecked(false);
    }
    radio_buttons_[i]->setChecked(checked[i]);
  }
  mode_group_->setExclusive(true);
}

Settings TForm1::CollectSettings() const {
  Settings s = settings_;
  s.lists.Sldshow = spin_edit1_->value();
  if (combo_box2_->count() > 0) s.sources.Shengindex = combo_box2_->currentIndex();
  s.lists.Listfont = list_pane_->ListFontSize();
  s.shell.Urllist = BoxEntries(combo_box1_);
  s.sources.Searchword = BoxEntries(combo_box3_);
  s.lists.Listpass = BoxEntries(list_pane_->ComboBox4());
  s.harvest.Igurllist = BoxEntries(list_pane_->ComboBox5());
  s.harvest.Harfonly = list_pane_->CheckBox2()->isChecked();
  s.harvest.IgOn = list_pane_->CheckBox3()->isChecked();
  s.harvest.Ig_or_nes = list_pane_->CheckBox4()->isChecked();
  if (seams_.mode_buttons) {
    s.pages.RadioButton = seams_.mode_buttons();
  } else {
    for (std::size_t i = 0; i < radio_buttons_.size(); ++i) {
      s.pages.RadioButton[i] = radio_buttons_[i]->isChecked();
    }
  }
  s.window.P1Width = splitter1_->sizes().value(0, s.window.P1Width);
  s.window.P12Height = list_pane_->P12Height();
  s.window.P7Height = list_pane_->P7Height();
  s.window.Width = width();
  s.window.Height = height();
  s.window.Left = x();
  s.window.Top = y();
  s.filters = lists_.filter.Rules();
  const std::vector<Band> bands = CurrentBands();
  StoredBands stored;
  std::copy_n(bands.begin(), std::min<std::size_t>(bands.size(), stored.size()), stored.begin());
  s.bars.bands = stored;
  s.bars.bars = bars_;
  if (seams_.ShFileOpen) {
    s.sources.site_names = BoxEntries(combo_box2_);
  } else {
    s.sources.site_names.reset();  // nothing filled the selector: its file is left alone
  }
  return s;
}

std::vector<Band> TForm1::CurrentBands() const {
  std::vector<BandToolBar*> order(bands_.begin(), bands_.end());
  std::stable_sort(order.begin(), order.end(), [](BandToolBar* a, BandToolBar* b) {
    const QRect ga = a->geometry();
    const QRect gb = b->geometry();
    return ga.y() != gb.y() ? ga.y() < gb.y() : ga.x() < gb.x();
  });
  std::vector<Band> bands;
  int row_top = -1;
  for (BandToolBar* band : order) {
    const int top = band->geometry().y();
    bands.push_back(
        Band{band->BandId(), band->width(), band->MinHeight(), bands.empty() || top != row_top});
    row_top = top;
  }
  return bands;
}

void TForm1::SetBands(const std::vector<Band>& bands) {
  for (BandToolBar* band : bands_) removeToolBar(band);
  bool first = true;
  for (const Band& b : bands) {
    BandToolBar* band = BandById(b.id);
    if (!band) continue;
    if (b.starts_row && !first) addToolBarBreak(Qt::TopToolBarArea);
    band->SetPreferredWidth(b.width);
    band->SetMinHeight(b.min_height);
    addToolBar(Qt::TopToolBarArea, band);
    band->show();
    first = false;
  }
}

BandToolBar* TForm1::BandById(int id) const {
  return id >= 0 && id < kBandCount ? bands_[id] : nullptr;
}

void TForm1::MaximiseBand(BandToolBar* band) {
  // The band takes its whole row: the others of the row shrink to what they need.
  const int top = band->geometry().y();
  for (BandToolBar* other : bands_) {
    if (other != band && other->geometry().y() == top) {
      other->SetPreferredWidth(other->minimumSizeHint().width());
    }
  }
  band->SetPreferredWidth(width());
  std::vector<Band> bands = CurrentBands();
  SetBands(bands);
  band->SetPreferredWidth(width());
}

int TForm1::CheckedBrowseMode() const { return mode_group_->checkedId(); }

QAbstractButton* TForm1::ModeButton(int browse_mode) { return mode_group_->button(browse_mode); }

void TForm1::SetPageNavigator(PageNavigator* navigator) { navigator_.Install(navigator); }

void TForm1::AdoptTabStrip(QWidget* tab_control, QWidget* button6) {
  auto* row = static_cast<QHBoxLayout*>(mode_panel_->layout());
  const int at = row->count() - 1;  // before the closing stretch
  for (QWidget* w : {tab_control, button6}) {
    const bool visible = !w->isHidden();
    row->insertWidget(w == tab_control ? at : at + 1, w, w == tab_control ? 1 : 0);
    w->setVisible(visible);
  }
}

}  // namespace vorlane
