#pragma once

#include <array>
#include <string>

#include "common/ini_keys.h"

namespace vorlane {

// What the page windows keep in "Vn_set1.ini", section Setup: the programs and addresses of the
// page commands and the stored browsing mode. Texts are CP932.
struct PageSettings {
  std::string Mail = "msimn.exe";  // mail program started by the mail command
  std::string Engjp;               // English-to-Japanese translation address, head and tail
  std::string Engjp2;
  std::string Jpeng;  // Japanese-to-English translation address, head and tail
  std::string Jpeng2;
  // The mode buttons RadioButton1 .. RadioButton5 ("普", "IE", "文", "I2", "固").
  std::array<bool, 5> RadioButton = {true, false, false, false, false};
  bool operator==(const PageSettings&) const = default;
};
const common::IniKeyTable<PageSettings>& PageSetupKeys();

}  // namespace vorlane
