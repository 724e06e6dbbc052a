#pragma once

#include <QMainWindow>

#include "crawler/shell/main_window_model.h"
#include "crawler/shell/ui/bindings.h"
#include "crawler/shell/ui/window_parts.h"

class QCoreApplication;
class QProgressBar;
class QLineEdit;
class QTabWidget;

namespace zarn {

class StatusPanelsWidget;

// The main window TForm1: the top panel, the command row, the seven tabs and the status bar,
// all showing a model and forwarding their events to it. It is made empty first, so that the
// services the model needs can be parented to it, and built once the model exists. The model
// is not owned; the window only uses it while events arrive, so the model may be destroyed
// first once the event loop has ended. UI thread only.
class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  MainWindow();

  // Makes every part bound to `model` and embeds `browser` (the embedded page view's widget,
  // reparented into the first tab). Call once.
  void Build(MainWindowModel& model, QWidget* browser);

  // Shows what changed in the model.
  void ShowChange(ShellChange change);
  // Position and size from the settings (section Form).
  void ApplyGeometry();
  // Once the window has closed, the event loop of `app` ends, whatever other windows are open.
  void EndEventLoopOnClose(QCoreApplication& app);
  QTabWidget* tabs() const { return tabs_; }

 signals:
  // The window was closed (its geometry is in the model by then).
  void closed();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  MainWindowModel* model_ = nullptr;
  Bindings bindings_;
  CommandWidgets commands_;
  QTabWidget* tabs_ = nullptr;
  QProgressBar* progress_ = nullptr;
  StatusPanelsWidget* panels_ = nullptr;
};

}  // namespace zarn
