/*
 * Reads and writes the window's own widgets on each call, keeping no copy, and converts between
 * CP932 bytes and QString on the way.
 */
#include "browser/shell/ui/main_page_host.h"

#include <QComboBox>

#include "browser/core/ui/history_combo_box.h"
#include "browser/lists/ui/list_pane.h"
#include "platform/qt/qt_text.h"

namespace vorlane {

std::string MainPageHost::UrlBoxText() const {
  return platform::Cp932FromQString(window_.UrlBox()->currentText());
}

void MainPageHost::SetUrlBoxText(const std::string& text) {
  // Changes the edit line alone; the drop-down entries stay.
  window_.UrlBox()->setEditText(platform::QStringFromCp932(text));
}

void MainPageHost::AddUrlBoxHistory() { ComboaddBox(window_.UrlBox()); }

bool MainPageHost::ListHasFocus() const {
  ListPane& pane = window_.Lists1();
  return pane.TopView()->hasFocus() || pane.MidView()->hasFocus() || pane.BtmView()->hasFocus();
}

}  // namespace vorlane
