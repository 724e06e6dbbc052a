#pragma once

#include <QObject>

class QAbstractButton;
class QComboBox;

namespace vorlane {

class VorlaneModel;

// The search panel's events to the model: the search button `SpeedButton2`, Enter in the
// keyword box `ComboBox3` and an entry chosen from its list run the keyword search; the mouse
// moving over the search button runs `GoWord`. UI thread only; the widgets and the model
// outlive it.
class SearchBoxWiring : public QObject {
 public:
  SearchBoxWiring(QAbstractButton* speed_button2, QComboBox* combo_box3, VorlaneModel& model);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Search();

  QAbstractButton* speed_button2_;
  VorlaneModel& model_;
  bool searched_ = false;  // the search already ran for this Enter
};

}  // namespace vorlane
