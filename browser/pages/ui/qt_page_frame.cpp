/*
 * Puts one web page view into a child window of a QMdiArea and passes on that window's activation
 * and close requests. The factory keeps a list of the living frames and uses it to find the frame
 * behind the child window Qt names in a signal or event. A close request is swallowed and handed
 * on later, so its receiver decides when the frame ends.
 */
#include "browser/pages/ui/qt_page_frame.h"

#include <QAction>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTimer>
#include <QWebEngineView>
#include <algorithm>

#include "platform/qt/qt_text.h"

namespace vorlane {

namespace {
constexpr int kFrameWidth = 870;
constexpr int kFrameHeight = 640;
}  // namespace

QtPageFrame::QtPageFrame(QMdiArea* area, QWebEngineProfile* profile, platform::FailureLog* log)
    : area_(area), sub_(new QMdiSubWindow()) {
  sub_->setAttribute(Qt::WA_DeleteOnClose, false);
  view_ = std::make_unique<platform::WebEngineView>(sub_, profile, log);
  sub_->setWidget(view_->widget());
  area->addSubWindow(sub_);
  sub_->resize(kFrameWidth, kFrameHeight);
  // The frame's own system menu would claim the window's keys (its close takes Ctrl+W, which
  // then fires neither): the window's commands keep them.
  if (QMenu* menu = sub_->systemMenu()) {
    for (QAction* action : menu->actions()) action->setShortcut({});
  }
}

QtPageFrame::~QtPageFrame() {
  // The view goes first, while the child window that holds its widget still stands. Either
  // QPointer may be null here if Qt has already deleted the area or the child.
  view_.reset();
  if (sub_) {
    sub_->hide();
    if (area_) area_->removeSubWindow(sub_);
    sub_->deleteLater();
  }
}

void QtPageFrame::BringToFront() {
  if (!sub_ || !area_) return;
  if (sub_->isHidden()) sub_->show();
  sub_->raise();
  area_->setActiveSubWindow(sub_);
}

PageFrame::State QtPageFrame::WindowState() const {
  if (!sub_) return State::kNormal;
  if (sub_->isMaximized()) return State::kMaximized;
  if (sub_->isMinimized()) return State::kMinimized;
  return State::kNormal;
}

void QtPageFrame::Maximize() {
  if (sub_) sub_->showMaximized();
}

void QtPageFrame::ShowNormal() {
  if (sub_) sub_->showNormal();
}

void QtPageFrame::SetCaption(const std::string& caption) {
  if (sub_) sub_->setWindowTitle(platform::QStringFromCp932(caption));
}

QtPageFrameFactory::QtPageFrameFactory(QWebEngineProfile* profile, platform::FailureLog* log)
    : profile_(profile), log_(log) {}

QtPageFrameFactory::QtPageFrameFactory(QMdiArea* area, QWebEngineProfile* profile,
                                       platform::FailureLog* log)
    : profile_(profile), log_(log) {
  SetArea(area);
}

void QtPageFrameFactory::SetArea(QMdiArea* area) {
  // The former area must stop reporting here; frames already made stay in the area they were made
  // in.
  if (area_) disconnect(area_, nullptr, this, nullptr);
  area_ = area;
  if (area_) {
    connect(area_, &QMdiArea::subWindowActivated, this, &QtPageFrameFactory::ReportActive);
  }
}

void QtPageFrameFactory::ReportActive(QMdiSubWindow* sub) {
  QtPageFrame* frame = FrameOf(sub);
  // When no child is active, sub is null and last_active_ stays as it was, so going from A to none
  // and back to A reports A once.
  if (!frame || sub == last_active_) return;
  last_active_ = sub;
  if (activated_) activated_(*frame);
}

QtPageFrame* QtPageFrameFactory::FrameOf(QObject* sub) const {
  if (!sub) return nullptr;
  for (QtPageFrame* frame : frames_) {
    if (frame->SubWindow() == sub) return frame;
  }
  return nullptr;
}

// A frame that tells the factory when it goes away.
class TrackedPageFrame : public QtPageFrame {
 public:
  TrackedPageFrame(QtPageFrameFactory& factory, QMdiArea* area, QWebEngineProfile* profile)
      : QtPageFrame(area, profile, factory.log_), factory_(factory) {
    factory_.frames_.push_back(this);
    SubWindow()->installEventFilter(&factory_);
  }
  // Leaves the list before the base destructor hides and removes the child window, so an
  // activation or a waiting close for it finds no frame.
  ~TrackedPageFrame() override { std::erase(factory_.frames_, this); }
  void BringToFront() override {
    QtPageFrame::BringToFront();
    // If the area has already signalled this activation, last_active_ equals the child window and
    // the second report does nothing.
    factory_.ReportActive(SubWindow());
  }

 private:
  QtPageFrameFactory& factory_;
};

std::unique_ptr<PageFrame> QtPageFrameFactory::CreatePageFrame() {
  return std::make_unique<TrackedPageFrame>(*this, area_, profile_);
}

bool QtPageFrameFactory::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::Close) return false;
  QtPageFrame* frame = FrameOf(watched);
  if (!frame) return false;
  event->ignore();
  // The logic destroys the frame; do it once the close event has returned.
  QPointer<QObject> sub(watched);
  // The timer is bound to the factory and dies with it. After two close events in a row, the
  // second call finds no frame if the first destroyed it.
  QTimer::singleShot(0, this, [this, sub] {
    if (QtPageFrame* f = FrameOf(sub.data()); f && closed_) closed_(*f);
  });
  return true;
}

}  // namespace vorlane
