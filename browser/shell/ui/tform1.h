#pragma once

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "browser/shell/band_bar.h"
#include "browser/shell/main_window_view.h"
#include "browser/shell/settings_form.h"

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
class HistoryComboBox;
class InputRouting;
class ListNavigationWiring;
class ListPane;
class ListWheelRouter;
class PageWindowsUi;
class QtPageCommands;
class QtPageFrameFactory;
class StatusPanels;
class VorlaneModel;
class WebEngineControls;

// `TForm1`, the main window: the band bar (menu bar, slide-show, search, tool bar, URL and
// mode bands), the list pane, the multiple-document area of the page windows and the status
// bar. It binds these widgets to the model: they show the model's values and states, and
// their events go to the model (a show runs `FormShow`, a close `FormClose`, its destruction
// `FormDestroy`). It opens the dialogs of the 設定 and ヘルプ menus. As the model's view it
// answers what only the widgets know (geometry, focus, the Ctrl key). UI thread only; the
// model, the frame factory and the engine controls outlive it.
class SettingsDialog;
class SiteSettingsDialog;
class LinkPageDialog;

class TForm1 : public QMainWindow, public MainWindowView {
  Q_OBJECT
 public:
  TForm1(VorlaneModel& model, QtPageFrameFactory& frames, WebEngineControls& engine,
         QWidget* parent = nullptr);
  ~TForm1() override;

  QMdiArea* MdiArea() { return mdi_area_; }
  QComboBox* UrlBox();  // ComboBox1
  StatusPanels* StatusBar1() { return status_panels_; }
  QSpinBox* SpinEdit1() { return spin_edit1_; }
  QSplitter* Splitter1() { return splitter1_; }
  ListPane& Pane() { return *list_pane_; }
  CommandBinder& Binder() { return *binder_; }
  PageWindowsUi& PageUi() { return *page_ui_; }
  QtPageCommands& PageCommandsUi() { return *page_commands_; }
  // The mode button of a browsing mode: 0 "普", 1 "IE", 2 "I2", 3 "固", 4 "文".
  QAbstractButton* ModeButton(int browse_mode);
  // The browsing mode of the checked button; -1 when none is.
  int CheckedBrowseMode() const;
  void SetBands(const std::vector<Band>& bands);
  BandToolBar* BandById(int id) const;

  // MainWindowView.
  void PrepareWindow() override;
  void ShowSettings() override;
  void ShowBars() override;
  WindowLayout CurrentLayout() const override;
  std::vector<Band> CurrentBands() const override;
  void CloseWindow() override { close(); }
  // Keeps the keyboard focus where it was across the disabled spell.
  void SetWindowEnabled(bool enabled) override;
  bool ListHasFocus() const override;
  bool MidListHasFocus() const override;
  void ScrollIntoView(ListId list, std::size_t row) override;
  bool CtrlHeld() const override;
  int PaneWidth() const override;
  int TopColumnWidth(int column) const override;
  void ApplyLayout(const ListLayout& layout) override;
  void SetPaneWidth(int width) override;
  std::string Today() const override;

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
  void AttachDialogCommands();
  void AdoptTabStrip(QWidget* tab_control, QWidget* button6);
  void ShowSites();
  void MaximiseBand(BandToolBar* band);

  VorlaneModel& model_;
  WebEngineControls& engine_;
  CommandBinder* binder_;
  std::array<BandToolBar*, kBandCount> bands_{};
  QMenuBar* menu_bar_ = nullptr;
  QSplitter* splitter1_ = nullptr;
  ListPane* list_pane_ = nullptr;
  // "VorLane設定", made at its first opening and kept with what its Moonlist memo held.
  SettingsDialog* settings_dialog_ = nullptr;
  // "サイト設定", made at its first opening and kept with its fields.
  SiteSettingsDialog* site_dialog_ = nullptr;
  LinkPageDialog* link_page_dialog_ = nullptr;
  SettingsForm settings_form_;
  QMdiArea* mdi_area_ = nullptr;
  StatusPanels* status_panels_ = nullptr;
  QToolButton* speed_button3_ = nullptr;
  QSpinBox* spin_edit1_ = nullptr;
  QSpinBox* spin_edit2_ = nullptr;
  QCheckBox* open_second_url_ = nullptr;
  QComboBox* combo_box2_ = nullptr;
  HistoryComboBox* combo_box3_ = nullptr;
  HistoryComboBox* combo_box1_ = nullptr;
  QButtonGroup* mode_group_ = nullptr;
  std::array<QRadioButton*, 5> radio_buttons_{};  // RadioButton1 .. RadioButton5
  QWidget* mode_panel_ = nullptr;
  std::unique_ptr<PageWindowsUi> page_ui_;
  std::unique_ptr<QtPageCommands> page_commands_;
  std::unique_ptr<ListNavigationWiring> list_wiring_;
  std::unique_ptr<ListWheelRouter> wheel_;
  std::unique_ptr<InputRouting> input_;
  QPointer<QWidget> focus_before_disabled_;
};

}  // namespace vorlane
