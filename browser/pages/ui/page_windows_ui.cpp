#include "browser/pages/ui/page_windows_ui.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>

#include "browser/core/command_ids.h"
#include "browser/core/command_table.h"
#include "browser/core/ui/status_panels.h"

namespace vorlane {

namespace {

// The lock image: a padlock 16 px high with its top left at `at`.
void DrawLock(QPainter& painter, QPoint at) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(120, 90, 0), 1.6));
  painter.setBrush(Qt::NoBrush);
  // Qt counts angles in sixteenths of a degree, so 180 * 16 is the upper half circle. Its box is
  // 10 high from y + 1, which puts the ends at y + 6, where the two straight legs begin.
  painter.drawArc(QRectF(at.x() + 3.5, at.y() + 1, 9, 10), 0, 180 * 16);
  painter.drawLine(QPointF(at.x() + 3.5, at.y() + 6), QPointF(at.x() + 3.5, at.y() + 8));
  painter.drawLine(QPointF(at.x() + 12.5, at.y() + 6), QPointF(at.x() + 12.5, at.y() + 8));
  painter.setBrush(QColor(230, 180, 40));
  // Drawn after the legs, so the body covers their lower ends, which reach y + 8.
  painter.drawRoundedRect(QRectF(at.x() + 1.5, at.y() + 7.5, 13, 8), 1.5, 1.5);
  painter.restore();
}

// The privacy image: a red no-entry sign over an eye, 16 px, top left at `at`.
void DrawPrivacy(QPainter& painter, QPoint at) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(40, 40, 40), 1.2));
  painter.setBrush(Qt::white);
  painter.drawEllipse(QRectF(at.x() + 1, at.y() + 4, 14, 8));
  painter.setBrush(QColor(40, 40, 40));
  painter.drawEllipse(QRectF(at.x() + 6, at.y() + 6, 4, 4));
  painter.setPen(QPen(QColor(200, 0, 0), 2));
  painter.drawLine(QPointF(at.x() + 2, at.y() + 14), QPointF(at.x() + 14, at.y() + 2));
  painter.restore();
}

}  // namespace

PageWindowsUi::PageWindowsUi(Parts parts, QObject* parent) : QObject(parent), parts_(parts) {
  PageWindows* windows = &parts_.windows;
  parts_.frames.OnActivated([windows](PageFrame& frame) { windows->Activated(frame); });
  parts_.frames.OnCloseRequested([windows](PageFrame& frame) { windows->Closed(frame); });
  CommandTable& c = parts_.commands;

  tabs_ = new PageTabStrip(parts_.windows);
  tabs_->hide();

  button6_ = new QToolButton();
  button6_->setText(QString::fromUtf8("□"));
  button6_->setEnabled(c.Usable(cmd::kMaximizePage));
  button6_->hide();
  connect(button6_, &QToolButton::clicked, this,
          [this] { parts_.commands.Execute(cmd::kMaximizePage); });
  // The model outlives these widgets: the listeners check that they are still there.
  c.Subscribe([button6 = button6_](const Command& command) {
    if (command.name == cmd::kMaximizePage && button6) button6->setEnabled(command.Usable());
  });
  auto* menu = new QMenu(button6_);  // PopupMenu5
  QAction* n9 = menu->addAction(QString::fromUtf8("リスト化"));
  QAction* n11 = menu->addAction(QString::fromUtf8("タブを全て削除"));
  n11->setShortcut(QKeySequence(Qt::Key_F2));
  n11->setShortcutContext(Qt::WidgetShortcut);
  button6_->addAction(n11);
  connect(n9, &QAction::triggered, this, [this] { parts_.windows.ListTabs(); });
  connect(n11, &QAction::triggered, this, [this] { parts_.windows.CloseAllTabs(); });
  button6_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(button6_, &QWidget::customContextMenuRequested, menu,
          [this, menu](const QPoint& at) { menu->popup(button6_->mapToGlobal(at)); });

  StatusPanels* panels = parts_.status_panels;
  panels->SetOwnerDraw([this](QPainter& painter, int panel, const QRect& rect) {
    PaintOwnerDrawn(painter, panel, rect);
  });
  panels->installEventFilter(this);
  parts_.status.Subscribe([self = QPointer<PageWindowsUi>(this)] {
    if (self) self->StatusChanged();
  });
}

// The panels and the frame factory live on, so their callbacks must be emptied before this object
// goes. Deleting a strip or button that the window has already destroyed is a delete of null and
// does nothing.
PageWindowsUi::~PageWindowsUi() {
  if (parts_.status_panels) parts_.status_panels->SetOwnerDraw({});
  parts_.frames.OnActivated({});
  parts_.frames.OnCloseRequested({});
  delete tabs_.data();
  delete button6_.data();
}

bool PageWindowsUi::eventFilter(QObject* watched, QEvent* event) {
  // A resize sets the lock panel to 0; the lock icon takes its width back once it is over.
  if (watched == parts_.status_panels && event->type() == QEvent::Resize) {
    // A zero timer runs after the current event has been handled, when the new widths are set.
    // With this object as its context, it is dropped if the object is destroyed first.
    QTimer::singleShot(0, this, [this] {
      if (parts_.windows.TabCount() > 0) parts_.windows.DrawSecureLockIcon();
    });
  }
  // The event is only observed; returning true would keep the panels from handling their own
  // resize.
  return false;
}

void PageWindowsUi::StatusChanged() {
  StatusPanels* panels = parts_.status_panels;
  const PageStatusBar::Gauge& gauge = parts_.status.GetGauge();
  panels->Gauge()->SetProgress(gauge.progress, gauge.max);
  // The gauge is a real widget laid over panel 0, so it has to be placed again from the model's
  // width; the other panels only need the repaint below.
  panels->Gauge()->setGeometry(0, 2, parts_.status.PanelWidth(0), panels->height() - 2);
  panels->Gauge()->setVisible(gauge.visible);
  panels->update();
}

void PageWindowsUi::PaintOwnerDrawn(QPainter& painter, int panel, const QRect& rect) {
  if (parts_.windows.TabCount() == 0) return;
  const QColor background = parts_.status_panels->palette().color(QPalette::Window);
  if (panel == 5) {
    const PageStatusBar::LockIcon& lock = parts_.status.Lock();
    if (!lock.shown) return;
    // A QRect made from two points includes both corners. For x 668 and a panel 100 wide, this
    // fills columns 668 to 762 and rows 3 to 18.
    painter.fillRect(QRect(QPoint(lock.x, 3), QPoint(lock.x + rect.width() - 6, 18)), background);
    DrawLock(painter, QPoint(lock.x, 2));
    painter.setPen(parts_.status_panels->palette().color(QPalette::WindowText));
    // drawText expects the baseline, so adding the ascent puts the top of the text at y 5. The
    // offset of 20 leaves 4 px after the 16 px lock.
    painter.drawText(QPoint(lock.x + 20, 5 + painter.fontMetrics().ascent()),
                     QString::fromStdString(lock.text));
  } else if (panel == 6) {
    const PageStatusBar::PrivacyIcon& privacy = parts_.status.Privacy();
    if (privacy.shown) {
      DrawPrivacy(painter, QPoint(privacy.x, 2));
    } else {
      painter.fillRect(QRect(QPoint(privacy.x, 3), QPoint(privacy.x + rect.width() - 16, 18)),
                       background);
    }
  }
}

void PageWindowsUi::BindUrlBox(QComboBox* box) {
  box->setInsertPolicy(QComboBox::NoInsert);  // the history rule keeps the list
  auto go = [this] {
    if (went_) return;  // Enter on a listed text raises both signals
    went_ = true;
    // Cleared from the event loop, after both signals of the same key press have been delivered,
    // so the next Enter runs Go again.
    QTimer::singleShot(0, this, [this] { went_ = false; });
    parts_.commands.Execute(cmd::kGo);
  };
  // Only an editable combo box has a line edit.
  if (box->lineEdit()) connect(box->lineEdit(), &QLineEdit::returnPressed, this, go);
  connect(box, &QComboBox::activated, this, go);
}

void PageWindowsUi::BindModeButton(int mode_number, QAbstractButton* button) {
  button->setCheckable(true);
  button->setAutoExclusive(false);  // the registry decides which buttons are checked
  button->setToolTip(QString::fromUtf8(BrowseModeOrDefault(mode_number).hint));
  button->setChecked(parts_.windows.Modes().Checked(mode_number));
  connect(button, &QAbstractButton::clicked, this, [this, mode_number, button] {
    // A click on the checked button leaves it checked and raises nothing.
    parts_.windows.ModeButtonClick(mode_number);
    const QSignalBlocker block(button);
    // Qt has already toggled the checkable button by the time clicked arrives. If mode 2 was
    // checked, the click has unchecked it, and this restores what the registry says.
    button->setChecked(parts_.windows.Modes().Checked(mode_number));
  });
  QPointer<QAbstractButton> guarded(button);
  PageWindows* windows = &parts_.windows;
  windows->SubscribeModes([windows, guarded, mode_number] {
    if (!guarded) return;  // the registry outlives the window and its buttons
    const QSignalBlocker block(guarded.data());
    guarded->setChecked(windows->Modes().Checked(mode_number));
  });
}

}  // namespace vorlane
