#include "browser/shell/ui/main_page_host.h"

#include <QComboBox>

#include "browser/lists/ui/list_pane.h"
#include "browser/shell/ui/history_combo_box.h"
#include "common/codeset.h"

namespace vorlane {

std::string MainPageHost::UrlBoxText() const {
  return common::Utf8ToCp932(window_.UrlBox()->currentText().toStdString());
}

void MainPageHost::SetUrlBoxText(const std::string& text) {
  window_.UrlBox()->setEditText(QString::fromStdString(common::Cp932ToUtf8(text)));
}

void MainPageHost::AddUrlBoxHistory() { ComboaddBox(window_.UrlBox()); }

bool MainPageHost::ListHasFocus() const {
  ListPane& pane = window_.Lists1();
  return pane.TopView()->hasFocus() || pane.MidView()->hasFocus() || pane.BtmView()->hasFocus();
}

}  // namespace vorlane
