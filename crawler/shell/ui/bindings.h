#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSlider>
#include <QSpinBox>
#include <functional>
#include <string>
#include <vector>

#include "crawler/shell/history_box.h"
#include "crawler/shell/zarn_settings.h"

namespace zarn {

// Ties widgets to the model's values: every edit of a widget is written into its value at
// once, and Refresh() shows the values again (only where they differ, with the widgets'
// signals blocked). The widgets and values are not owned and must outlive the bindings.
// UI thread only.
class Bindings {
 public:
  void Spin(QSpinBox* box, int* value, IntRange range);
  void Slider(QSlider* slider, int* value, IntRange range);
  void Check(QCheckBox* box, bool* value);
  void Line(QLineEdit* edit, std::string* value);
  // A multi-line edit holding one list item per line.
  void Lines(QPlainTextEdit* edit, std::vector<std::string>* value);
  void Text(QPlainTextEdit* edit, std::string* value);
  // An editable combo box with its history items and edit text.
  void History(QComboBox* box, HistoryBox* value);
  void Label(QLabel* label, const std::string* value);
  // Any other refresh.
  void Custom(std::function<void()> refresh) { refreshers_.push_back(std::move(refresh)); }

  void Refresh() const;

 private:
  std::vector<std::function<void()>> refreshers_;
};

}  // namespace zarn
