#pragma once

#include <string>

namespace vorlane {

// Writing a text into one panel of the main window's status bar, for the parts that report
// there without drawing the bar. Implemented by the page status bar. UI thread only.
class StatusPanelText {
 public:
  virtual ~StatusPanelText() = default;
  virtual void SetPanelText(int panel, const std::string& text) = 0;
};

}  // namespace vorlane
