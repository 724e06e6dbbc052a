/*
 * Builds the slideshow's window and ties it to the model in both directions. The constructor reads
 * the interval and pause state once, and the controls then call the model directly. Address and
 * caption come back only through Refresh, which converts them from CP932 and leaves the interval
 * and pause controls alone.
 */
#include "crawler/slideshow/ui/slideshow_form.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QWebEngineView>

#include "crawler/shell/ui/widget_factory.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/window_placement.h"

namespace zarn {

SlideshowForm::SlideshowForm(Slideshow& model, QWidget* owner, platform::FailureLog* log)
    : QWidget(owner, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint),
      model_(model) {
  setObjectName("Form2");
  setWindowTitle(QString::fromUtf8("閃光ブラウザ"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->setSpacing(2);

  url_ = Named(new QLineEdit, "Edit1");
  url_->setReadOnly(true);
  auto* row = new QHBoxLayout;
  row->setSpacing(2);
  interval_ = Named(new QSpinBox, "SpinEdit1", "インターバル");
  interval_->setRange(1, 9999);
  // Set before the connect below, so filling in the starting value does not call SetInterval. The
  // range clamps what is shown: a stored 0 would appear as 1.
  interval_->setValue(model_.interval());
  connect(interval_, &QSpinBox::valueChanged, this,
          Guarded([this](int seconds) { model_.SetInterval(seconds); }));
  auto* back = MakeButton("Button1", "戻る", "", [this] { model_.Back(); });
  auto* forward = MakeButton("Button2", "進む", "", [this] { model_.Forward(); });
  auto* mark = MakeButton("Button3", "強調", "", [this] { model_.Emphasize(); });
  pause_ = MakeToggle("CheckBox1", "止める", "", [this](bool on) { model_.SetPaused(on); });
  pause_->setChecked(model_.paused());
  row->addWidget(interval_);
  row->addWidget(back);
  row->addWidget(forward);
  row->addWidget(mark);
  row->addWidget(pause_);
  row->addStretch(1);
  layout->addWidget(url_);
  layout->addLayout(row);

  view_ = std::make_unique<platform::WebEngineView>(this, nullptr, log);
  view_->widget()->setObjectName("WebBrowser1");
  layout->addWidget(view_->widget(), 1);
}

// The body runs before view_ is destroyed, so Stop still reaches a live view.
SlideshowForm::~SlideshowForm() { view_->Stop(); }

WindowGeometry SlideshowForm::Geometry() const { return {width(), height(), x(), y()}; }

void SlideshowForm::ShowAt(const WindowGeometry& g) {
  // The order differs from Geometry: an 800x600 window at (10, 20) is {800, 600, 10, 20} there and
  // {10, 20, 800, 600} here.
  platform::PlaceStoredWindow(*this, {g.left, g.top, g.width, g.height});
  show();
}

void SlideshowForm::Refresh() {
  url_->setText(platform::QStringFromCp932(model_.Url()));
  setWindowTitle(model_.Caption().empty() ? QString::fromUtf8("閃光ブラウザ")
                                          : platform::QStringFromCp932(model_.Caption()));
}

void SlideshowForm::closeEvent(QCloseEvent* event) { event->ignore(); }

std::unique_ptr<SlideshowWindow> SlideshowFormFactory::Create(Slideshow& model) {
  // The caller's pointer must go before a non-null owner_ does, because a Qt parent deletes its
  // remaining children itself.
  return std::make_unique<SlideshowForm>(model, owner_, log_);
}

}  // namespace zarn
