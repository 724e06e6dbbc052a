#pragma once

#include <QComboBox>
#include <string>
#include <vector>

namespace vorlane {

// A drop-down box with a history (`ComboBox1` to `ComboBox5`): its list widens to its widest
// entry before it opens (`ComboBox1DropDown`), showing 25 entries at once. UI thread only.
class HistoryComboBox : public QComboBox {
  Q_OBJECT
 public:
  HistoryComboBox(bool editable, QWidget* parent);
  void showPopup() override;
};

// The box's entries as CP932 texts, and back (replacing every entry).
std::vector<std::string> BoxEntries(const QComboBox* box);
void SetBoxEntries(QComboBox* box, const std::vector<std::string>& entries);
// `Comboadd` on a box: records its current text in its history.
void ComboaddBox(QComboBox* box);

}  // namespace vorlane
