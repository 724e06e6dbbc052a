/*
 * Ties the key names of the settings file to the fields of PageSettings in one table, which is
 * built on the first call and shared by later callers.
 */
#include "browser/pages/page_settings.h"

#include <string>

namespace vorlane {

const common::IniKeyTable<PageSettings>& PageSetupKeys() {
  static const common::IniKeyTable<PageSettings> keys = [] {
    common::IniKeyTable<PageSettings> table;
    table.Text("Mail", &PageSettings::mail_program)
        .Text("Engjp", &PageSettings::english_to_japanese_head)
        .Text("Engjp2", &PageSettings::english_to_japanese_tail)
        .Text("Jpeng", &PageSettings::japanese_to_english_head)
        .Text("Jpeng2", &PageSettings::japanese_to_english_tail);
    // Keys count from 1 and the array from 0: RadioButton1 is mode_buttons[0], RadioButton5 is
    // mode_buttons[4].
    for (std::size_t i = 0; i < PageSettings{}.mode_buttons.size(); ++i) {
      table.Bool("RadioButton" + std::to_string(i + 1),
                 [i](PageSettings& s) -> bool& { return s.mode_buttons[i]; });
    }
    return table;
  }();
  return keys;
}

}  // namespace vorlane
