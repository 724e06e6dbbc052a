/*
 * Builds the table that ties setup key names to PageSettings members, once on the first call, and
 * hands every caller the same one.
 */
#include "browser/pages/page_settings.h"

#include <string>

namespace vorlane {

const common::IniKeyTable<PageSettings>& PageSetupKeys() {
  static const common::IniKeyTable<PageSettings> keys = [] {
    common::IniKeyTable<PageSettings> table;
    table.Text("Mail", &PageSettings::Mail)
        .Text("Engjp", &PageSettings::Engjp)
        .Text("Engjp2", &PageSettings::Engjp2)
        .Text("Jpeng", &PageSettings::Jpeng)
        .Text("Jpeng2", &PageSettings::Jpeng2);
    for (std::size_t i = 0; i < PageSettings{}.RadioButton.size(); ++i) {
      // Array index 0 becomes key "RadioButton1"; i is captured by value because the accessor
      // outlives the loop.
      table.Bool("RadioButton" + std::to_string(i + 1),
                 [i](PageSettings& s) -> bool& { return s.RadioButton[i]; });
    }
    return table;
  }();
  return keys;
}

}  // namespace vorlane
