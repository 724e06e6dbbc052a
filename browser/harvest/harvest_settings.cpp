/*
 * Ties ini key names to the HarvestSettings fields they stand for, in one table shared by all
 * callers.
 */
#include "browser/harvest/harvest_settings.h"

namespace vorlane {

const common::IniKeyTable<HarvestSettings>& HarvestSetupKeys() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const common::IniKeyTable<HarvestSettings> keys =
      common::IniKeyTable<HarvestSettings>()
          .CommaText("okfileslist", &HarvestSettings::local_file_types)
          .HomePath("Folder", &HarvestSettings::local_start_folder)
          .CommaText("Igurllist", &HarvestSettings::link_words)
          .Bool("Harfonly", &HarvestSettings::href_only)
          .Bool("IgOn", &HarvestSettings::link_word_on)
          .Bool("Ig_or_nes", &HarvestSettings::link_word_excludes);
  return keys;
}

}  // namespace vorlane
