/*
 * Creates the page windows from the main window's parts, then wires the two together in both
 * directions. The window receives the navigator, the tab strip and Button6, while the page windows
 * receive the URL box and the five mode buttons.
 */
#include "browser/pages/ui/attach_page_windows.h"

#include "browser/shell/ui/tform1.h"

namespace vorlane {

std::unique_ptr<PageWindowsUi> AttachPageWindows(TForm1& window, PageHost& host,
                                                 QWebEngineProfile* profile, platform::Clock& clock,
                                                 platform::UiThread& ui,
                                                 platform::Dialogs& dialogs) {
  auto pages =
      std::make_unique<PageWindowsUi>(PageWindowsUi::Parts{.area = window.MdiArea(),
                                                           .profile = profile,
                                                           .status_panels = window.StatusBar1(),
                                                           .commands = window.Commands(),
                                                           .host = host,
                                                           .clock = clock,
                                                           .ui = ui,
                                                           .dialogs = dialogs,
                                                           .top_fill = window.TopFill()});
  PageWindowsUi* p = pages.get();
  window.SetPageNavigator(&p->Windows());
  window.AdoptTabStrip(p->TabControl1(), p->Button6());
  p->BindUrlBox(window.UrlBox());
  for (int mode = 0; mode < 5; ++mode) p->BindModeButton(mode, window.ModeButton(mode));
  // Both seams capture a raw pointer to the page windows. It stays valid when the unique_ptr moves
  // to the caller, but neither seam may be called once the returned object is destroyed.
  window.Seams().set_mode_buttons = [p](const std::array<bool, 5>& states) {
    p->Windows().SetModeButtons(states);
  };
  window.Seams().mode_buttons = [p] { return p->Windows().Modes().RadioButtons(); };
  return pages;
}

}  // namespace vorlane
