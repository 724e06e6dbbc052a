#pragma once

namespace vorlane {

// Switching the whole main window's input off and on, for work during which no command may
// start (a page's source read for a harvest). Implemented by the main window. UI thread only.
class WindowInput {
 public:
  virtual ~WindowInput() = default;
  virtual void SetWindowEnabled(bool /*enabled*/) {}
};

}  // namespace vorlane
