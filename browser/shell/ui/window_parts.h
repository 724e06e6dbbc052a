#pragma once

#include <memory>

#include "browser/lists/navigation/ui/list_wheel_router.h"
#include "browser/pages/ui/attach_page_windows.h"
#include "browser/shell/ui/list_navigation_wiring.h"
#include "browser/shell/ui/main_page_host.h"

namespace vorlane {

// What the program builds into its main window after the window itself: the page windows in
// its multiple-document area and the walking of its lists (moves, slide show, wheel). The
// window and the services outlive the parts; destroy the parts before the window. UI thread.
struct WindowParts {
  WindowParts(TForm1& window, platform::Clock& clock, platform::UiThread& ui,
              platform::Dialogs& dialogs)
      : host(window),
        pages(AttachPageWindows(window, host, nullptr, clock, ui, dialogs)),
        lists(window, clock, ui),
        wheel(window.Lists1(), lists.Navigation()) {}

  MainPageHost host;
  std::unique_ptr<PageWindowsUi> pages;
  ListNavigationWiring lists;
  ListWheelRouter wheel;
};

}  // namespace vorlane
