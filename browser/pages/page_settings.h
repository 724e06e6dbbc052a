#pragma once

#include <array>
#include <string>

#include "common/ini_keys.h"

namespace vorlane {

// What the page windows keep in "Vn_set1.ini", section Setup: the programs and addresses of the
// page commands and the stored browsing mode. Texts are CP932.
struct PageSettings {
  std::string mail_program = "msimn.exe";  // mail program started by the mail command
  std::string english_to_japanese_head;    // English-to-Japanese translation address, head and tail
  std::string english_to_japanese_tail;
  std::string japanese_to_english_head;  // Japanese-to-English translation address, head and tail
  std::string japanese_to_english_tail;
  // The mode buttons RadioButton1 .. RadioButton5 ("普", "IE", "文", "I2", "固").
  std::array<bool, 5> mode_buttons = {true, false, false, false, false};
  bool operator==(const PageSettings&) const = default;
};
const common::IniKeyTable<PageSettings>& PageSetupKeys();

}  // namespace vorlane
