#pragma once

#include <QToolBar>

#include "browser/shell/band_bar.h"

namespace vorlane {

// One band of the band bar: a movable tool-bar item carrying its band identifier, the width
// it asks for and its minimum height. Double-clicking it asks for the whole row. UI thread
// only; owned by the main window.
class BandToolBar : public QToolBar {
  Q_OBJECT
 public:
  BandToolBar(int band_id, const QString& title, QWidget* parent);

  int BandId() const { return band_id_; }
  void SetPreferredWidth(int width);
  void SetMinHeight(int height);
  int MinHeight() const { return min_height_; }
  QSize sizeHint() const override;

 signals:
  void maximiseRequested(BandToolBar* band);

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  int band_id_;
  int preferred_width_ = 200;
  int min_height_ = 25;
};

}  // namespace vorlane
