#pragma once

#include <QComboBox>
#include <string>
#include <vector>

#include "browser/core/history_box_model.h"

namespace vorlane {

// A drop-down box with a history (`ComboBox1` to `ComboBox5`): its list widens to its widest
// entry before it opens (`ComboBox1DropDown`), showing 25 entries at once. Bound to its
// history model, it shows the model's text and entries and writes the typed text into it. UI
// thread only; the model outlives the box.
class HistoryComboBox : public QComboBox {
  Q_OBJECT
 public:
  HistoryComboBox(bool editable, QWidget* parent);
  void Bind(HistoryBoxModel& model);
  void showPopup() override;

 private:
  void ShowModel();

  HistoryBoxModel* model_ = nullptr;
  bool writing_ = false;  // the box's own edit going into the model
};

// The box's entries as CP932 texts, and back (replacing every entry).
std::vector<std::string> BoxEntries(const QComboBox* box);
void SetBoxEntries(QComboBox* box, const std::vector<std::string>& entries);

}  // namespace vorlane
