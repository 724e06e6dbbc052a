#pragma once

#include <memory>

#include "browser/pages/ui/page_windows_ui.h"

namespace vorlane {

class TForm1;

// Builds the page windows into the main window: they take its multiple-document area, status
// panels, commands, URL box and mode buttons, become its page navigator, put their tab strip
// and `Button6` on its mode band, and keep the mode buttons' states for its settings. The
// window, the host and the services outlive what this returns; destroy it before the window.
std::unique_ptr<PageWindowsUi> AttachPageWindows(TForm1& window, PageHost& host,
                                                 QWebEngineProfile* profile, platform::Clock& clock,
                                                 platform::UiThread& ui,
                                                 platform::Dialogs& dialogs);

}  // namespace vorlane
