#pragma once

#include <QWidget>
#include <memory>

#include "crawler/slideshow/slideshow.h"
#include "platform/failure_log.h"
#include "platform/webengine/web_engine_view.h"

class QCheckBox;
class QLineEdit;
class QSpinBox;

namespace zarn {

// TForm2 "閃光ブラウザ": the slideshow's address, interval, back, forward, marking and pause
// controls above its page view. Its title bar has no close button and a close request is
// refused: the window goes only when "閃光B" is unchecked or the program ends. It shows the
// slideshow model and forwards its controls to it. What its page refuses or cannot show goes
// to `log` (standard error when null), which outlives it. UI thread only; the model outlives it.
class SlideshowForm : public QWidget, public SlideshowWindow {
  Q_OBJECT

 public:
  SlideshowForm(Slideshow& model, QWidget* owner, platform::FailureLog* log = nullptr);
  ~SlideshowForm() override;

  platform::WebView& page() override { return *view_; }
  WindowGeometry Geometry() const override;
  void ShowAt(const WindowGeometry& geometry) override;
  void Refresh() override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  Slideshow& model_;
  QLineEdit* url_ = nullptr;
  QSpinBox* interval_ = nullptr;
  QCheckBox* pause_ = nullptr;
  std::unique_ptr<platform::WebEngineView> view_;
};

// Makes the slideshow window as a separate window owned by `owner` (the main window), its
// page writing to `log`.
class SlideshowFormFactory : public SlideshowWindowFactory {
 public:
  explicit SlideshowFormFactory(QWidget* owner, platform::FailureLog* log = nullptr)
      : owner_(owner), log_(log) {}
  std::unique_ptr<SlideshowWindow> Create(Slideshow& model) override;

 private:
  QWidget* owner_;
  platform::FailureLog* log_;
};

}  // namespace zarn
