/*
 * Maps setup keys to HarvestSettings fields through member pointers, so one table serves any
 * settings object. It is built on the first call, and later calls return the same table.
 */
#include "browser/harvest/harvest_settings.h"

namespace vorlane {

const common::IniKeyTable<HarvestSettings>& HarvestSetupKeys() {
  static const common::IniKeyTable<HarvestSettings> keys =
      common::IniKeyTable<HarvestSettings>()
          .CommaText("okfileslist", &HarvestSettings::okfileslist)
          .HomePath("Folder", &HarvestSettings::Folder)
          .CommaText("Igurllist", &HarvestSettings::Igurllist)
          .Bool("Harfonly", &HarvestSettings::Harfonly)
          .Bool("IgOn", &HarvestSettings::IgOn)
          .Bool("Ig_or_nes", &HarvestSettings::Ig_or_nes);
  return keys;
}

}  // namespace vorlane
