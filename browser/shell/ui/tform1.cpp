/*
 * Builds the main window's widgets and carries values both ways between them and the model. The
 * constructor makes the bands, the list pane, the page area and the status bar, then connects
 * their change signals to the model and attaches the window as the model's view. After that the
 * model calls back through the view methods to have settings, bars and layouts shown or measured.
 * User changes reach the model at once through the connected slots, while window and band geometry
 * is read only when the model asks for it. The destructor lets the model finish while the widgets
 * still exist, and detaches the view last.
 */
#include "browser/shell/ui/tform1.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>
#include <QTabBar>
#include <QToolButton>
#include <algorithm>

#include "browser/core/command_ids.h"
#include "browser/core/ui/command_binder.h"
#include "browser/core/ui/history_combo_box.h"
#include "browser/core/ui/panel_layout.h"
#include "browser/core/ui/status_panels.h"
#include "browser/core/ui/ui_fonts.h"
#include "browser/core/vorlane_commands.h"
#include "browser/linkpage/ui/link_page_dialog.h"
#include "browser/lists/navigation/ui/list_wheel_router.h"
#include "browser/lists/ui/list_pane.h"
#include "browser/pages/ui/page_windows_ui.h"
#include "browser/pages/ui/qt_page_commands.h"
#include "browser/shell/ui/about_box.h"
#include "browser/shell/ui/band_tool_bar.h"
#include "browser/shell/ui/bar_customize_dialog.h"
#include "browser/shell/ui/engine_settings_dialog.h"
#include "browser/shell/ui/input_routing.h"
#include "browser/shell/ui/list_navigation_wiring.h"
#include "browser/shell/ui/search_box_wiring.h"
#include "browser/shell/ui/settings_dialog.h"
#include "browser/shell/vorlane_model.h"
#include "browser/sites/ui/site_settings_dialog.h"
#include "common/date_time.h"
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
// Position in this table is the order on screen, and the two numbers are independent of it: "I2"
// is shown third, is RadioButton4 (index 3) and stands for mode 2.
constexpr ModeButtonDef kModeButtons[] = {
    {"普", 0, 0}, {"IE", 1, 1}, {"I2", 3, 2}, {"固", 4, 3}, {"文", 2, 4},
};

// A spin box of the slide-show band.
QSpinBox* SpinEdit(const char* name, const char* hint_utf8, int low, int high, int step, int value,
                   QWidget* parent) {
  auto* spin = Named<QSpinBox>(name, parent);
  spin->setToolTip(QString::fromUtf8(hint_utf8));
  // The range has to come before the value, because setValue clamps to the range in force. A
  // QSpinBox starts at 0 to 99, so the zoom box's 100 would become 99 if it were set first.
  spin->setRange(low, high);
  spin->setSingleStep(step);
  spin->setValue(value);
  return spin;
}

}  // namespace

// The order of the steps matters. The bands come first because the page windows, the list wiring
// and the input routing take widgets made in them; signals are connected once every widget exists;
// the view is attached near the end, so the model gets a window that can answer all its questions.
TForm1::TForm1(VorlaneModel& model, QtPageFrameFactory& frames, WebEngineControls& engine,
               QWidget* parent)
    : QMainWindow(parent),
      model_(model),
      engine_(engine),
      binder_(new CommandBinder(model.Commands(), this)) {
  setObjectName("TForm1");
  setWindowTitle("Vorlane");
  setFont(JapaneseUiFont(12));
  setDockNestingEnabled(false);

  // Adding an action to the window itself keeps any shortcut it has working even when the current
  // bar layout shows it in no menu and on no button.
  for (const Command& c : model_.Commands().All()) {
    if (c.kind == CommandKind::kAction) addAction(binder_->Action(c.name));
  }
  BuildBands();

  list_pane_ =
      new ListPane(model_.Lists(), model_.ListFileBox(), model_.LinkWordBox(), *binder_, this);
  mdi_area_ = new QMdiArea(this);
  mdi_area_->setObjectName("MdiArea");
  mdi_area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  mdi_area_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // The frame factory gets its area before PageWindowsUi is made from that same factory.
  frames.SetArea(mdi_area_);
  splitter1_ = new QSplitter(Qt::Horizontal, this);
  splitter1_->setObjectName("Splitter1");
  splitter1_->addWidget(list_pane_);
  splitter1_->addWidget(mdi_area_);
  // With stretch 0 for the list pane and 1 for the page area, widening the window goes to the
  // pages and the lists keep their width.
  splitter1_->setStretchFactor(0, 0);
  splitter1_->setStretchFactor(1, 1);
  splitter1_->setChildrenCollapsible(false);
  setCentralWidget(splitter1_);

  QStatusBar* bar = statusBar();
  bar->setObjectName("StatusBar1");
  bar->setSizeGripEnabled(false);
  bar->setContentsMargins(0, 0, 0, 0);
  status_panels_ = new StatusPanels(model_.StatusBar(), bar);
  bar->addWidget(status_panels_, 1);

  BuildPopupMenus();

  page_ui_ = std::make_unique<PageWindowsUi>(PageWindowsUi::Parts{
      model_.Pages(), model_.PageStatus(), frames, status_panels_, model_.Commands()});
  // Moves the tab strip into the mode band, so BuildModePanel must already have set mode_panel_.
  AdoptTabStrip(page_ui_->TabControl1(), page_ui_->Button6());
  page_ui_->BindUrlBox(combo_box1_);
  // The loop counts browsing modes, not radio button numbers: mode 4 binds the button "文", which
  // is RadioButton3.
  for (int mode = 0; mode < 5; ++mode) page_ui_->BindModeButton(mode, ModeButton(mode));
  list_wiring_ = std::make_unique<ListNavigationWiring>(*list_pane_, open_second_url_,
                                                        model_.Navigation(), model_.Sorter());
  wheel_ = std::make_unique<ListWheelRouter>(*list_pane_, model_.Navigation());
  input_ = std::make_unique<InputRouting>(
      model_, InputRouting::Widgets{this, list_pane_, combo_box1_, combo_box3_, spin_edit2_},
      nullptr);
  // `activated` fires only when the user picks an entry, also when it is the same one again;
  // entries put into the box by the program open no list.
  connect(list_pane_->ComboBox4(), &QComboBox::activated, this,
          [this] { model_.Files().OpenListFromBox(); });

  page_commands_ = std::make_unique<QtPageCommands>(this, model_.Dialogs());
  // The model holds a plain pointer to the runner that this window owns, so the destructor has to
  // take it back.
  model_.PageCmds().AttachRunner(page_commands_.get());

  // The widgets write their changes into the model as they happen.
  connect(spin_edit1_, &QSpinBox::valueChanged, this,
          [this](int seconds) { model_.SetSldshow(seconds); });
  connect(spin_edit2_, &QSpinBox::valueChanged, this,
          [this](int percent) { model_.PageCmds().SetZoom(percent); });
  // This also fires when the list is refilled by code, which is why ShowSites blocks the box's
  // signals.
  connect(combo_box2_, &QComboBox::currentIndexChanged, this,
          [this](int index) { model_.ChooseSite(index); });
  connect(list_pane_->CheckBox2(), &QCheckBox::toggled, this,
          [this](bool on) { model_.SetHarfonly(on); });
  connect(list_pane_->CheckBox3(), &QCheckBox::toggled, this,
          [this](bool on) { model_.SetIgOn(on); });
  connect(list_pane_->CheckBox4(), &QCheckBox::toggled, this,
          [this](bool on) { model_.SetIg_or_nes(on); });

  AttachDialogCommands();
  model_.AttachView(*this);
  // Shows what the model holds now. ReadSettings asks for both again once the stored files have
  // been read.
  ShowSettings();
  ShowBars();
}

// FormDestroy writes the settings and for that asks the view for its layout and bands, so it must
// run before DetachView and while the widgets live. The child widgets are deleted only later, by
// the base class, after the unique_ptr members that refer to them are gone.
TForm1::~TForm1() {
  input_.reset();  // no more events reach the model through it
  model_.FormDestroy();
  model_.PageCmds().AttachRunner(nullptr);
  model_.DetachView();
}

QComboBox* TForm1::UrlBox() { return combo_box1_; }

void TForm1::SetWindowEnabled(bool enabled) {
  // Disabling the window takes the focus away from its widgets, so the focused one is noted first.
  // The QPointer turns null if that widget is deleted in the meantime, and then no focus is set.
  // Calls are meant to come in pairs: a second disabling replaces the noted widget.
  if (!enabled) focus_before_disabled_ = QApplication::focusWidget();
  setEnabled(enabled);
  if (enabled && focus_before_disabled_) focus_before_disabled_->setFocus(Qt::OtherFocusReason);
}

void TForm1::BuildBands() {
  // Indexed by band id, so the titles must stay in the order of the kMenuBand, kToolBand and other
  // band constants, and a new band needs its title here.
  const char* titles[kBandCount] = {"ActionMainMenuBar1", "Panel10", "Panel4",
                                    "ActionToolBar1",     "Panel3",  "Panel11"};
  for (int id = 0; id < kBandCount; ++id) {
    bands_[id] = new BandToolBar(id, titles[id], this);
    connect(bands_[id], &BandToolBar::maximiseRequested, this,
            [this](BandToolBar* band) { MaximiseBand(band); });
  }
  menu_bar_ = new QMenuBar(bands_[kMenuBand]);
  menu_bar_->setObjectName("ActionMainMenuBar1");
  // On a platform with a global menu bar, such as macOS, a native one would leave the band and
  // appear at the top of the screen.
  menu_bar_->setNativeMenuBar(false);
  menu_bar_->setFont(JapaneseUiFont(12));
  bands_[kMenuBand]->addWidget(menu_bar_);
  bands_[kSlideShowBand]->addWidget(BuildSlideShowPanel());
  bands_[kSearchBand]->addWidget(BuildSearchPanel());
  bands_[kToolBand]->setToolButtonStyle(Qt::ToolButtonIconOnly);
  bands_[kToolBand]->setIconSize(QSize(20, 20));
  bands_[kUrlBand]->addWidget(BuildUrlPanel());
  bands_[kModeBand]->addWidget(BuildModePanel());
  // Gives every band a first place; ShowSettings rearranges them afterwards if a stored
  // arrangement exists.
  SetBands(DefaultBands());
}

QWidget* TForm1::BuildSlideShowPanel() {
  auto* panel = Named<QWidget>("Panel10", this);
  QHBoxLayout* row = PanelRow(panel);
  speed_button3_ = new QToolButton(panel);
  // A toggle button: the handler of kSlideShow starts or stops the show by the command's checked
  // state.
  speed_button3_->setCheckable(true);
  speed_button3_->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
  binder_->BindControl(cmd::kSlideShow, speed_button3_);
  spin_edit1_ = SpinEdit("SpinEdit1", "スライドショーインターバル", 1, 99, 1, 1, panel);
  spin_edit2_ = SpinEdit("SpinEdit2", "拡大／縮小", 1, 500, 10, 100, panel);
  open_second_url_ = Named<QCheckBox>("CheckBox5", panel);
  open_second_url_->setToolTip(QString::fromUtf8("取得ＵＲＬの次のＵＲＬ"));
  row->addWidget(speed_button3_);
  row->addWidget(spin_edit1_);
  row->addWidget(spin_edit2_);
  row->addWidget(open_second_url_);
  return panel;
}

QWidget* TForm1::BuildSearchPanel() {
  auto* panel = Named<QWidget>("Panel4", this);
  QHBoxLayout* row = PanelRow(panel);
  auto* search = Named<QToolButton>("SpeedButton2", panel);
  search->setToolTip(QString::fromUtf8("検索"));
  search->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
  // The list of search sites. It stays empty here and is filled by ShowSites.
  combo_box2_ = Named<HistoryComboBox>("ComboBox2", false, panel);
  combo_box2_->setMinimumWidth(110);
  combo_box3_ = Named<HistoryComboBox>("ComboBox3", true, panel);
  combo_box3_->setFont(JapaneseUiFont(15));
  combo_box3_->Bind(model_.KeywordBox());
  row->addWidget(search);
  row->addWidget(combo_box2_);
  row->addWidget(combo_box3_, 1);
  new SearchBoxWiring(search, combo_box3_, model_);  // owned by the button
  return panel;
}

QWidget* TForm1::BuildUrlPanel() {
  auto* panel = Named<QWidget>("Panel3", this);
  QHBoxLayout* row = PanelRow(panel);
  auto* favourite = Named<QToolButton>("SpeedButton1", panel);
  favourite->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
  binder_->BindControl(cmd::kAddFavourite, favourite);
  auto* go = Named<QToolButton>("GoButton", panel);
  // As the default action, kGo gives the button its text, icon and enabled state as well as its
  // click, so nothing else has to be kept in step.
  go->setDefaultAction(binder_->Action(cmd::kGo));
  combo_box1_ = Named<HistoryComboBox>("ComboBox1", true, panel);
  combo_box1_->setFont(JapaneseUiFont(15));
  combo_box1_->Bind(model_.UrlBox());
  row->addWidget(favourite);
  row->addWidget(go);
  row->addWidget(combo_box1_, 1);
  return panel;
}

// Each button is filed under two numbers: its RadioButton index in radio_buttons_ and its browsing
// mode as the id in the group. For {"文", 2, 4} that gives the name RadioButton3, slot 2 and id 4,
// so ModeButton(4) finds it and CheckedBrowseMode returns 4 while it is checked.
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
  // This stretch must stay the last item of the row, since AdoptTabStrip counts back from the end
  // to find its place.
  row->addStretch();
  return panel;
}

void TForm1::BuildPopupMenus() {
  // Menus and views are paired by position: PopupMenus() must give the top, middle and bottom
  // menus in this order, and no more than the three views here.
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

// Rebuilds the menu bar and the tool bar from the model's layout. It can run any number of times;
// the actions belong to the binder and are only taken out and put in again.
void TForm1::ShowBars() {
  const BarLayout& bars = model_.Bars();
  // Every caption goes back to the command's own first. Without this, a name given by the previous
  // layout would remain when the new one no longer renames the command.
  for (const Command& c : model_.Commands().All()) {
    if (c.kind == CommandKind::kAction) binder_->SetMenuCaption(c.name, c.caption);
  }
  // QMenuBar::clear only removes the entries and leaves the QMenu children alive, so they are
  // collected before it and deleted after it. Collecting them later would catch the new menus too.
  const QList<QMenu*> old_menus = menu_bar_->findChildren<QMenu*>(Qt::FindDirectChildrenOnly);
  menu_bar_->clear();
  qDeleteAll(old_menus);
  for (const MenuDef& def : bars.menus) {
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
  for (const BarItem& item : bars.toolbar) {
    if (item.IsSeparator()) {
      tools->addSeparator();
    } else {
      tools->addAction(binder_->Action(item.command));
    }
  }
  for (BandToolBar* band : bands_) band->updateGeometry();
}

void TForm1::AttachDialogCommands() {
  CommandTable& commands = model_.Commands();
  commands.SetHandler(cmd::kCustomizeBars, [this] {
    // A modeless dialog that deletes itself when closed, so no pointer to it is kept. Its callback
    // goes through SetBars, which stores the layout and calls ShowBars on this window.
    auto* dialog = new BarCustomizeDialog(
        model_.Commands(), model_.Bars(),
        [this](const BarLayout& layout) { model_.SetBars(layout); }, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
  });
  commands.SetHandler(cmd::kEngineSettings, [this] {
    EngineSettingsDialog dialog(engine_, platform::DialogOwner(this));
    dialog.exec();
  });
  commands.SetHandler(cmd::kSettings, [this] {
    const Settings& s = model_.CurrentSettings();
    // The form is loaded from the model at each opening, so edits cancelled last time don't come
    // back. When Edit returns false the handler ends before anything is stored.
    LoadSettingsForm(settings_form_,
                     {model_.Lists().filter.Rules(), s.sources.rss_urls, s.prefetch,
                      s.lists.list_font_size, model_.MoonlistFile(), s.shell.restore_session});
    if (!settings_dialog_) settings_dialog_ = new SettingsDialog(this);
    if (!settings_dialog_->Edit(settings_form_)) return;
    const SettingsFormResult result =
        StoreSettingsForm(settings_form_, model_.MoonlistFile(), model_.FailureLog());
    model_.ApplySettingsForm(result);
    // ApplySettingsForm only records the font size in the settings; the pane on screen has to be
    // told separately.
    list_pane_->SetListFontSize(result.list_font);
  });
  commands.SetHandler(cmd::kSiteSettings, [this] {
    if (!site_dialog_) {
      site_dialog_ = new SiteSettingsDialog(
          {model_.Home(), model_.Xml(), model_.Dialogs(), model_.Shell()}, this);
    }
    // OfferSites chooses the first site when the dialog returns names. The combo box is not
    // changed by that call, hence ShowSites after it.
    model_.OfferSites(site_dialog_->Edit(model_.Sites().Names()));
    ShowSites();
  });
  commands.SetHandler(cmd::kTopToWebPage, [this] {
    // With no rows in the top list there is nothing to make a page from, so the command does
    // nothing.
    if (model_.Lists().top.Empty()) return;
    // Kept for the run, as the other dialogs: its boxes and the page made last stay.
    if (!link_page_dialog_) {
      link_page_dialog_ =
          new LinkPageDialog({model_.Lists().top, model_.Dialogs(), model_.Home() / "Linkform.ini",
                              [this] { return Today(); }},
                             this);
    }
    link_page_dialog_->exec();
  });
  commands.SetHandler(cmd::kAbout, [this] {
    AboutBox about(platform::DialogOwner(this));
    about.exec();
  });
}

void TForm1::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // The command line's --site chooses a site after the settings were shown.
  ShowSites();
  // Runs at every show of the window, also after it was hidden; FormShow itself sees to it that
  // its work is done once.
  model_.FormShow();
}

void TForm1::closeEvent(QCloseEvent* event) {
  // Closing only clears the list flags in the model. Saving and stopping the background work wait
  // for the destructor.
  model_.FormClose();
  event->accept();
}

void TForm1::PrepareWindow() {
  setAcceptDrops(true);
  status_panels_->Gauge()->hide();
}

void TForm1::ShowSettings() {
  // "Vn_set1.ini", Setup: the controls in the table's order.
  const Settings& s = model_.CurrentSettings();
  // The change signals are already connected, so a value that changes here is written straight
  // back to the model. The box clamps too: a stored 150 seconds is shown as 99, and SetSldshow
  // then puts 99 into the settings.
  spin_edit1_->setValue(s.lists.slide_show_seconds);
  ShowSites();
  list_pane_->SetListFontSize(s.lists.list_font_size);
  list_pane_->CheckBox2()->setChecked(s.harvest.href_only);
  list_pane_->CheckBox3()->setChecked(s.harvest.link_word_on);
  list_pane_->CheckBox4()->setChecked(s.harvest.link_word_excludes);
  // Form: the panes, then the window.
  const WindowLayout& layout = model_.StoredLayout();
  // The page area gets what the pane leaves, but at least 1: width 1000 with a pane of 240 gives
  // {240, 760}, and width 200 with the same pane gives {240, 1} instead of a negative size.
  splitter1_->setSizes(
      {layout.list_pane_width, std::max(1, layout.width - layout.list_pane_width)});
  list_pane_->SetAreaHeights(layout.mid_btm_area_height, layout.btm_area_height);
  platform::PlaceStoredWindow(*this, {layout.left, layout.top, layout.width, layout.height});
  // "Vn_bandpos.ini".
  if (s.bars.bands) {
    // The stored values are laid over the present arrangement. Without stored bands the default
    // one from BuildBands stays.
    std::vector<Band> bands = CurrentBands();
    ApplyStoredBands(bands, *s.bars.bands);
    SetBands(bands);
  }
}

void TForm1::ShowSites() {
  const SiteSelector& sites = model_.Sites();
  // Clearing the box, adding its first entry and setting the index would each emit
  // currentIndexChanged and so call ChooseSite, changing the very choice that is being shown.
  const QSignalBlocker block(combo_box2_);
  combo_box2_->clear();
  for (const std::string& name : sites.Names()) {
    combo_box2_->addItem(platform::QStringFromCp932(name));
  }
  combo_box2_->setCurrentIndex(sites.Index());
}

WindowLayout TForm1::CurrentLayout() const {
  const WindowLayout& stored = model_.StoredLayout();
  // The values fill WindowLayout by position and must follow the order of its fields. If the
  // splitter has no sizes, the stored pane width is handed back unchanged.
  return {splitter1_->sizes().value(0, stored.list_pane_width),
          list_pane_->BtmAreaHeight(),
          list_pane_->MidBtmAreaHeight(),
          width(),
          height(),
          x(),
          y()};
}

bool TForm1::ListHasFocus() const {
  ListPane& pane = *list_pane_;
  return pane.TopView()->hasFocus() || pane.MidView()->hasFocus() || pane.BtmView()->hasFocus();
}

bool TForm1::MidListHasFocus() const { return list_pane_->MidView()->hasFocus(); }

void TForm1::ScrollIntoView(ListId list, std::size_t row) {
  ListPane& pane = *list_pane_;
  // Every id other than kTop and kMid is taken as the bottom list.
  ListView* view = list == ListId::kTop   ? pane.TopView()
                   : list == ListId::kMid ? pane.MidView()
                                          : pane.BtmView();
  view->scrollTo(view->model()->index(static_cast<int>(row), 0));
}

bool TForm1::CtrlHeld() const {
  // Asks the window system for the keys as they are now; keyboardModifiers() would give the state
  // as of the last event Qt handled.
  return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier);
}

int TForm1::PaneWidth() const { return splitter1_->sizes().value(0); }

int TForm1::TopColumnWidth(int column) const {
  ListView* top = list_pane_->TopView();
  // A hidden column counts as 0, whatever width it would have when shown again.
  return top->isColumnHidden(column) ? 0 : top->columnWidth(column);
}

namespace {

// Copies the widths and turns the model's kFills marker into the list view's own, as the two
// constants are defined apart. It is a template because the lists may differ in their number of
// columns.
template <std::size_t N>
std::vector<int> Widths(const std::array<int, N>& widths) {
  std::vector<int> out;
  for (int w : widths) out.push_back(w == ListLayout::kFills ? ListView::kFills : w);
  return out;
}

}  // namespace

void TForm1::ApplyLayout(const ListLayout& layout) {
  ListPane& pane = *list_pane_;
  SetPaneWidth(layout.pane_width);
  pane.TopView()->SetColumnWidths(Widths(layout.top));
  pane.MidView()->SetColumnWidths(Widths(layout.mid));
  pane.BtmView()->SetColumnWidths(Widths(layout.btm));
  // An explicit width fixes the box. With only a header width given, the limits are opened again,
  // both of them, because setFixedWidth had set minimum and maximum alike. With neither, the box
  // keeps its present limits.
  if (layout.combo_box4_width) {
    pane.ComboBox4()->setFixedWidth(*layout.combo_box4_width);
  } else if (layout.header_panel_width) {
    // The header is as wide as the compact pane: the box takes what the buttons leave.
    pane.ComboBox4()->setMinimumWidth(0);
    pane.ComboBox4()->setMaximumWidth(QWIDGETSIZE_MAX);
  }
}

// Moves the divider and keeps the sum of both sides: from {200, 800}, a width of 300 gives {300,
// 700}. A width of the whole 1000 or more leaves the page area 1.
void TForm1::SetPaneWidth(int width) {
  const QList<int> sizes = splitter1_->sizes();
  const int total = sizes.value(0) + sizes.value(1);
  splitter1_->setSizes({width, std::max(1, total - width)});
}

std::string TForm1::Today() const { return common::FormatShortDate(common::Now()); }

// Reads the arrangement back from the screen, since the user can drag the bands. They are sorted
// by top edge, then left edge, and a change of top edge marks a new row: bands at (0,0), (200,0)
// and (0,30) give starts_row true, false, true.
std::vector<Band> TForm1::CurrentBands() const {
  std::vector<BandToolBar*> order(bands_.begin(), bands_.end());
  // The sort is stable, so bands with equal positions keep their id order.
  std::stable_sort(order.begin(), order.end(), [](BandToolBar* a, BandToolBar* b) {
    const QRect ga = a->geometry();
    const QRect gb = b->geometry();
    return ga.y() != gb.y() ? ga.y() < gb.y() : ga.x() < gb.x();
  });
  std::vector<Band> bands;
  int row_top = -1;
  for (BandToolBar* band : order) {
    const int top = band->geometry().y();
    // The test for an empty result makes the first band start a row whatever its top edge is, even
    // if it equals the initial -1.
    bands.push_back(
        Band{band->BandId(), band->width(), band->MinHeight(), bands.empty() || top != row_top});
    row_top = top;
  }
  return bands;
}

// Takes every band out and puts the listed ones back in order. A band missing from the list stays
// hidden, because removeToolBar hides it.
void TForm1::SetBands(const std::vector<Band>& bands) {
  for (BandToolBar* band : bands_) removeToolBar(band);
  bool first = true;
  for (const Band& b : bands) {
    BandToolBar* band = BandById(b.id);
    // An unknown id is skipped before its row break is added, so it leaves no empty row behind.
    if (!band) continue;
    // The first band placed needs no break, since it opens the first row anyway.
    if (b.starts_row && !first) addToolBarBreak(Qt::TopToolBarArea);
    band->SetPreferredWidth(b.width);
    band->SetMinHeight(b.min_height);
    addToolBar(Qt::TopToolBarArea, band);
    // Needed after removeToolBar, which hid the band; addToolBar alone doesn't show it again.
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
  // SetBands has just made the measured widths the preferred ones, so the full width is set once
  // more for this band.
  band->SetPreferredWidth(width());
}

int TForm1::CheckedBrowseMode() const { return mode_group_->checkedId(); }

// Looks the button up by its group id and gives nullptr for a number that is no browsing mode.
QAbstractButton* TForm1::ModeButton(int browse_mode) { return mode_group_->button(browse_mode); }

void TForm1::AdoptTabStrip(QWidget* tab_control, QWidget* button6) {
  auto* row = static_cast<QHBoxLayout*>(mode_panel_->layout());
  // With five radio buttons and the stretch the row has 6 items, so `at` is 5: the tab strip goes
  // to 5, the button to 6, and the stretch ends up at 7.
  const int at = row->count() - 1;  // before the closing stretch
  for (QWidget* w : {tab_control, button6}) {
    // Putting a widget into the row gives it a new parent, and Qt hides a widget when its parent
    // changes. The state is therefore read first and set again afterwards.
    const bool visible = !w->isHidden();
    row->insertWidget(w == tab_control ? at : at + 1, w, w == tab_control ? 1 : 0);
    w->setVisible(visible);
  }
}

}  // namespace vorlane
