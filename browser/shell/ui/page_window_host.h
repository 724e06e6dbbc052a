#pragma once

class QAbstractButton;
class QComboBox;
class QMdiArea;
class QSpinBox;
class QTabBar;
class QToolButton;

namespace vorlane {

class CommandTable;
class PageNavigator;
class StatusPanels;
class TopListFill;
struct UrlLists;

// What the main window offers the page windows: the multiple-document area they live in, the
// commands they enable, the lists they feed, the URL box, the tab strip `TabControl1` with
// `Button6`, the status bar with its gauge, the zoom box and the mode buttons. The page-window
// subsystem installs its navigator here. UI thread only; the main window owns everything
// returned and outlives the page windows.
class PageWindowHost {
 public:
  virtual ~PageWindowHost() = default;
  virtual QMdiArea* MdiArea() = 0;
  virtual CommandTable& Commands() = 0;
  virtual UrlLists& Lists() = 0;
  virtual TopListFill& TopFill() = 0;
  virtual QComboBox* UrlBox() = 0;     // ComboBox1
  virtual QTabBar* TabControl1() = 0;  // hidden in the default layout
  virtual QToolButton* Button6() = 0;
  virtual StatusPanels* StatusBar1() = 0;
  virtual QSpinBox* ZoomBox() = 0;  // SpinEdit2
  // The browsing mode of the checked mode button: 0 "普", 1 "IE", 2 "I2", 3 "固", 4 "文";
  // -1 when none is checked.
  virtual int CheckedBrowseMode() const = 0;
  virtual QAbstractButton* ModeButton(int browse_mode) = 0;
  // The navigator behind `UrlNav`; until one is installed, navigation does nothing.
  virtual void SetPageNavigator(PageNavigator* navigator) = 0;
  virtual PageNavigator& Navigator() = 0;
};

}  // namespace vorlane
