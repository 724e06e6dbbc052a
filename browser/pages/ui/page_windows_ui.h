#pragma once

#include <QObject>
#include <QPointer>
#include <QToolButton>
#include <memory>

#include "browser/pages/page_status_bar.h"
#include "browser/pages/page_windows.h"
#include "browser/pages/ui/page_tab_strip.h"
#include "browser/pages/ui/qt_page_frame.h"

class QAbstractButton;
class QComboBox;
class QWebEngineProfile;

namespace vorlane {

class StatusPanels;

// The page windows as the main window shows them: it reports the frames' activations and close
// requests to the registry, gives the main window the tab strip `TabControl1` and the toggle
// `Button6` with its menu `PopupMenu5` (both hidden until the layout shows them), paints the
// lock and privacy panels of the status bar, and binds the URL box and the mode buttons. UI
// thread only; everything in Parts is borrowed and outlives it.
class PageWindowsUi : public QObject {
  Q_OBJECT
 public:
  struct Parts {
    PageWindows& windows;
    PageStatusBar& status;
    QtPageFrameFactory& frames;
    StatusPanels* status_panels;
    CommandTable& commands;
  };
  explicit PageWindowsUi(Parts parts, QObject* parent = nullptr);
  ~PageWindowsUi() override;

  PageWindows& Windows() { return parts_.windows; }
  PageTabStrip* TabControl1() const { return tabs_; }
  QToolButton* Button6() const { return button6_; }

  // A mode button (`mode_number` 0..4): its click checks the mode; its checked state follows
  // the registry's mode buttons; its hint is the mode's.
  void BindModeButton(int mode_number, QAbstractButton* button);

  // The URL box `ComboBox1`: Enter and choosing an entry of its list run Go.
  void BindUrlBox(QComboBox* box);

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void PaintOwnerDrawn(QPainter& painter, int panel, const QRect& rect);
  void StatusChanged();

  Parts parts_;
  QPointer<PageTabStrip> tabs_;
  QPointer<QToolButton> button6_;
  bool went_ = false;  // Go already ran for this Enter
};

}  // namespace vorlane
