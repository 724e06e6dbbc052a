#pragma once

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

#include "browser/pages/page_frame.h"
#include "platform/webengine/web_engine_view.h"

class QWebEngineProfile;

namespace vorlane {

class TrackedPageFrame;

// A page window's frame (`TForm4`) in Qt: a child window of the main window's
// multiple-document area, 870 x 640, filled by one QtWebEngine page view. Its close box does
// not close it: the factory reports the request and the page-window logic destroys the frame.
// UI thread only.
class QtPageFrame : public PageFrame {
 public:
  // What the page view refuses or cannot show goes to `log` (standard error when null).
  QtPageFrame(QMdiArea* area, QWebEngineProfile* profile, platform::FailureLog* log = nullptr);
  ~QtPageFrame() override;

  platform::WebView& View() override { return *view_; }
  void BringToFront() override;
  State WindowState() const override;
  void Maximize() override;
  void ShowNormal() override;
  void SetCaption(const std::string& caption) override;

  QMdiSubWindow* SubWindow() const { return sub_; }
  platform::WebEngineView& EngineView() { return *view_; }

 private:
  QPointer<QMdiArea> area_;
  QPointer<QMdiSubWindow> sub_;
  std::unique_ptr<platform::WebEngineView> view_;
};

// Makes the page frames in one multiple-document area and reports their activation (also when
// the area is not in the active window and so does not signal it) and their close requests.
// The main window gives it its area once it has built it (before the first frame is made). The
// area and the profile are borrowed; the callbacks run on the UI thread, the close request after
// the close event has returned.
class QtPageFrameFactory : public QObject, public PageFrameFactory {
  Q_OBJECT
 public:
  // The frames' page views write what they refuse to `log` (standard error when null).
  explicit QtPageFrameFactory(QWebEngineProfile* profile, platform::FailureLog* log = nullptr);
  QtPageFrameFactory(QMdiArea* area, QWebEngineProfile* profile,
                     platform::FailureLog* log = nullptr);
  void SetArea(QMdiArea* area);

  std::unique_ptr<PageFrame> CreatePageFrame() override;
  void OnActivated(std::function<void(PageFrame&)> activated) { activated_ = std::move(activated); }
  void OnCloseRequested(std::function<void(PageFrame&)> closed) { closed_ = std::move(closed); }

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QtPageFrame* FrameOf(QObject* sub) const;
  // Reports a frame that became the active child, once per change of the active child (the
  // area also repeats its active child when the main window regains the focus).
  void ReportActive(QMdiSubWindow* sub);

  QPointer<QMdiArea> area_;
  QWebEngineProfile* profile_;
  platform::FailureLog* log_;
  std::vector<QtPageFrame*> frames_;
  std::function<void(PageFrame&)> activated_;
  std::function<void(PageFrame&)> closed_;
  QPointer<QMdiSubWindow> last_active_;
  friend class TrackedPageFrame;
};

}  // namespace vorlane
