#pragma once

#include <QMainWindow>
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "browser/core/command_table.h"
#include "browser/core/page_navigator.h"
#include "browser/core/status_bar_model.h"
#include "browser/lists/top_list_fill.h"
#include "browser/lists/url_lists.h"
#include "browser/shell/bar_layout.h"
#include "browser/shell/main_lifecycle.h"
#include "browser/shell/settings_store.h"
#include "browser/shell/web_engine_controls.h"
#include "platform/dialogs.h"
#include "platform/system.h"
#include "platform/ui_thread.h"

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QMdiArea;
class QSpinBox;
class QToolButton;
class QMenuBar;
class QRadioButton;
class QSplitter;

namespace vorlane {

class BandToolBar;
class CommandBinder;
class StatusPanels;
class HistoryComboBox;
class ListPane;

// What the main window borrows from the program; all must outlive it.
struct TForm1Services {
  std::filesystem::path home;
  std::filesystem::path working_dir;  // where the files named without a folder live
  platform::System& system;
  platform::Dialogs& dialogs;
  platform::UiThread& ui;
  WebEngineControls& engine;
  std::function<void()> install_error_handler;  // `AppException_a`
  std::vector<std::string> arguments;           // command-line arguments, CP932
};

// The steps later subsystems plug into the main window's life and commands; an empty one does
// nothing until its subsystem exists.
struct TForm1Seams {
  std::function<void()> ShFileOpen;     // fills the site selector before the settings
  std::function<void()> GetCachestart;  // starts the prefetch threads
  std::function<void()> GetCacheend;
  std::function<void()> stop_harvest;
  std::function<void()> stop_probe;
  std::function<void()> stop_local_walk;
  std::function<void()> show_settings;  // Action10: the settings dialog
  // The checked states of the mode buttons (RadioButton1 .. RadioButton5) when the page
  // windows keep them; without them the buttons themselves hold the states.
  std::function<void(const std::array<bool, 5>&)> set_mode_buttons;
  std::function<std::array<bool, 5>()> mode_buttons;
};

// `TForm1`, the main window: the band bar (menu bar, slide-show, search, tool bar, URL and
// mode bands), the list pane, the multiple-document area of the page windows and the status
// bar. It wires the shell's and lists' logic to their widgets and runs the life cycle:
// FormCreate() once the subsystems have attached, `FormShow` at the first show, `FormClose`
// on close, FormDestroy() when the program ends (at the latest in the destructor).
//
// The page windows plug in through MdiArea(), Commands(), Lists(), StatusBar1(), UrlBox(),
// ModeButton(), SetPageNavigator() and AdoptTabStrip(). UI thread only.
class TForm1 : public QMainWindow {
  Q_OBJECT
 public:
  explicit TForm1(TForm1Services services, QWidget* parent = nullptr);
  ~TForm1() override;

  TForm1Seams& Seams() { return seams_; }
  // Creation steps 1 to 7: error handler, drop target, window state, site names, `Ini_R`,
  // prefetch threads. Call once, before show().
  void FormCreate();
  // Destruction: background work stopped, `Ini_W`, the queue lock released. Call once the
  // event loop has ended and while the subsystems behind the seams still exist.
  void FormDestroy();

  QMdiArea* MdiArea() { return mdi_area_; }
  CommandTable& Commands() { return commands_; }
  UrlLists& Lists() { return lists_; }
  TopListFill& TopFill() { return *fill_; }
  QComboBox* UrlBox();  // ComboBox1
  StatusPanels* StatusBar1() { return status_panels_; }
  QSpinBox* ZoomBox() { return spin_edit2_; }  // SpinEdit2
  QSpinBox* SpinEdit1() { return spin_edit1_; }
  QCheckBox* CheckBox5() { return check_box5_; }
  QSplitter* Splitter1() { return splitter1_; }
  // The mode button of a browsing mode: 0 "普", 1 "IE", 2 "I2", 3 "固", 4 "文".
  QAbstractButton* ModeButton(int browse_mode);
  // The browsing mode of the checked button; -1 when none is.
  int CheckedBrowseMode() const;
  // The navigator behind `UrlNav` (the page windows); until one is installed, nothing opens.
  void SetPageNavigator(PageNavigator* navigator);
  PageNavigator& Navigator() { return navigator_; }
  // Places the page windows' tab strip `TabControl1` and `Button6` on the mode band.
  void AdoptTabStrip(QWidget* tab_control, QWidget* button6);

  // The settings as the window holds them now, and writing them (`Ini_W`: at the end, after a
  // quick save of the Top list and after a keyword search).
  Settings CollectSettings() const;
  // The files that could not be written.
  std::vector<std::filesystem::path> Ini_W() const { return store_.Ini_W(CollectSettings()); }
  const Settings& StoredSettings() const { return settings_; }
  CommandBinder& Binder() { return *binder_; }
  ListPane& Lists1() { return *list_pane_; }
  const BarLayout& Bars() const { return bars_; }
  // Replaces the menu bar's and tool bar's contents.
  void SetBars(const BarLayout& layout);
  // The bands in position order as they stand.
  std::vector<Band> CurrentBands() const;
  void SetBands(const std::vector<Band>& bands);
  BandToolBar* BandById(int id) const;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildBands();
  QWidget* BuildSlideShowPanel();
  QWidget* BuildSearchPanel();
  QWidget* BuildUrlPanel();
  QWidget* BuildModePanel();
  void BuildPopupMenus();
  void AttachCommands();
  void ApplySettings(const Settings& s);
  void CheckModeButtons(const std::array<bool, 5>& checked);
  void MaximiseBand(BandToolBar* band);

  TForm1Services services_;
  TForm1Seams seams_;
  CommandTable commands_;
  UrlLists lists_;
  StatusBarModel status_model_;
  Settings settings_;
  BarLayout bars_;
  SettingsStore store_;
  std::unique_ptr<TopListFill> fill_;
  std::unique_ptr<MainLifecycle> life_;
  NavigatorSlot navigator_;
  bool created_ = false;
  bool shown_ = false;
  bool destroyed_ = false;

  CommandBinder* binder_;
  std::array<BandToolBar*, kBandCount> bands_{};
  QMenuBar* menu_bar_ = nullptr;
  QSplitter* splitter1_ = nullptr;
  ListPane* list_pane_ = nullptr;
  QMdiArea* mdi_area_ = nullptr;
  StatusPanels* status_panels_ = nullptr;
  QToolButton* speed_button3_ = nullptr;
  QSpinBox* spin_edit1_ = nullptr;
  QSpinBox* spin_edit2_ = nullptr;
  QCheckBox* check_box5_ = nullptr;
  QComboBox* combo_box2_ = nullptr;
  HistoryComboBox* combo_box3_ = nullptr;
  HistoryComboBox* combo_box1_ = nullptr;
  QButtonGroup* mode_group_ = nullptr;
  std::array<QRadioButton*, 5> radio_buttons_{};  // RadioButton1 .. RadioButton5
  QWidget* mode_panel_ = nullptr;
};

}  // namespace vorlane
