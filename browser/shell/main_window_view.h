#pragma once

#include <vector>

#include "browser/core/window_input.h"
#include "browser/lists/navigation/list_navigation_host.h"
#include "browser/pages/page_frame.h"
#include "browser/shell/band_bar.h"
#include "browser/shell/settings.h"

namespace vorlane {

// What the model needs of the main window's widgets: the list views and the pane (through
// ListNavigationHost), the lists' focus, and the parts of the settings that live in widget
// geometry (panes, frame, bands), which the model reads when it writes them. The other
// settings the widgets show from the model and write into it as they change. Implemented by
// the Qt window, which attaches itself to the model for its lifetime. UI thread only.
class MainWindowView : public ListNavigationHost, public ListFocusQuery, public WindowInput {
 public:
  // Creation: files dropped from the desktop are accepted from now on; the progress gauge is
  // hidden.
  virtual void PrepareWindow() = 0;
  // The settings were read (`ReadSettings`): every widget shows the model's values again.
  virtual void ShowSettings() = 0;
  // The command bars changed (the customisation dialog, or a stored layout).
  virtual void ShowBars() = 0;
  // The panes, frame and bands as they stand now.
  virtual WindowLayout CurrentLayout() const = 0;
  virtual std::vector<Band> CurrentBands() const = 0;
  // `Action40` "閉じる": closes the window (its close runs `FormClose`).
  virtual void CloseWindow() = 0;
};

// The application's handler of errors that escape an event handler (`AppException_a`): once
// installed, such an error is discarded without a message. UI thread only.
class EscapedErrorHandler {
 public:
  virtual ~EscapedErrorHandler() = default;
  virtual void InstallErrorHandler() = 0;
};

}  // namespace vorlane
