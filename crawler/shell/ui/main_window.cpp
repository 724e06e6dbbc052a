/*
 * Puts the window together from its parts and keeps it in step with the model. Build creates the
 * widgets, which register themselves in bindings_ and commands_, then installs ShowChange as the
 * model's listener and runs it once for everything. From then on a change in the model reaches the
 * widgets through ShowChange. On closing, the geometry goes into the settings first, and then the
 * closed signal can end the event loop.
 */
#include "crawler/shell/ui/main_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QProgressBar>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

#include "crawler/shell/ui/status_panels_widget.h"
#include "crawler/shell/ui/widget_factory.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/window_placement.h"

namespace zarn {
namespace {

// A tab page that scrolls when the window is smaller than its controls.
QWidget* Scrolling(QWidget* page) {
  // The scroll area takes ownership of the page. Being resizable, it lets the page grow with the
  // tab and shows scroll bars only when the page no longer fits.
  auto* area = new QScrollArea;
  area->setObjectName(page->objectName() + "Scroll");
  area->setFrameShape(QFrame::NoFrame);
  area->setWidgetResizable(true);
  area->setWidget(page);
  return area;
}

}  // namespace

MainWindow::MainWindow() { setObjectName("Form1"); }

void MainWindow::Build(MainWindowModel& model, QWidget* browser) {
  // Set first, since the status panels below are made from model_ and ShowChange does nothing
  // while it is null.
  model_ = &model;
  PartContext context{model, bindings_, commands_};
  auto* central = new QWidget;
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  layout->addWidget(BuildTopPanel(context));
  layout->addWidget(BuildCommandRow(context));

  tabs_ = Named(new QTabWidget, "PageControl1");
  tabs_->setUsesScrollButtons(true);
  tabs_->addTab(BuildDownloadTab(context, browser), QString::fromUtf8("ダウンリスト"));
  tabs_->addTab(Scrolling(BuildTypeTab(context)), QString::fromUtf8("Type"));
  tabs_->addTab(Scrolling(BuildProxyTab(context)), QString::fromUtf8("プロクシ"));
  tabs_->addTab(Scrolling(BuildLimitTab(context)), QString::fromUtf8("限定"));
  tabs_->addTab(Scrolling(BuildResumeTab(context)), QString::fromUtf8("再起"));
  tabs_->addTab(Scrolling(BuildCrawlTab(context)), QString::fromUtf8("巡回"));
  tabs_->addTab(Scrolling(BuildSetupTab(context)), QString::fromUtf8("設定"));
  layout->addWidget(tabs_, 1);

  panels_ = new StatusPanelsWidget(model_->Panels());
  layout->addWidget(panels_);
  setCentralWidget(central);
  // The bar is made in BuildTopPanel and found by its object name. The search covers this window's
  // children, so it has to come after setCentralWidget.
  progress_ = findChild<QProgressBar*>("ProgressBar1");

  // Installed only now because ShowChange uses progress_ and panels_ without a null check.
  model_->SetChangeListener([this](ShellChange change) { ShowChange(change); });
  ShowChange(ShellChange::kAll);
}

void MainWindow::ShowChange(ShellChange change) {
  if (!model_) return;
  switch (change) {
    case ShellChange::kAll:
      bindings_.Refresh();
      commands_.Apply(model_->commands());
      setWindowTitle(platform::QStringFromCp932(model_->Caption()));
      progress_->setValue(model_->values().progress);
      panels_->update();
      break;
    case ShellChange::kCommands:
      commands_.Apply(model_->commands());
      break;
    case ShellChange::kCaption:
      setWindowTitle(platform::QStringFromCp932(model_->Caption()));
      break;
    case ShellChange::kStatusPanels:
      panels_->update();
      break;
    case ShellChange::kProgress:
      progress_->setValue(model_->values().progress);
      break;
    // The bindings are not sorted by kind of change, so each of these refreshes them all; most
    // binders skip a widget that already shows its value.
    case ShellChange::kKeywordBox:
    case ShellChange::kAddressBox:
    case ShellChange::kBrowserStatus:
    case ShellChange::kDownloadFolder:
    case ShellChange::kLabels:
      bindings_.Refresh();
      break;
  }
}

void MainWindow::ApplyGeometry() {
  const WindowGeometry& g = model_->settings().form;
  platform::PlaceStoredWindow(*this, {g.left, g.top, g.width, g.height});
}

// Call it before the window can close. `app` is the context object of the connection, which ends
// with it, and 0 becomes the result of the event loop.
void MainWindow::EndEventLoopOnClose(QCoreApplication& app) {
  // Not quit(): it asks every window to close first and is cancelled when one refuses, as the
  // slideshow's window does until the shutdown closes it.
  connect(this, &MainWindow::closed, &app, [&app] { app.exit(0); });
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // Before Build there is no model, and the window closes without storing anything. In Qt, x() and
  // y() include the window frame while width() and height() do not.
  if (model_) model_->settings().form = {width(), height(), x(), y()};
  event->accept();
  emit closed();
}

}  // namespace zarn
