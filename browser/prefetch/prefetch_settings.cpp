#include "browser/prefetch/prefetch_settings.h"

namespace vorlane {

const common::IniKeyTable<PrefetchSettings>& PrefetchSetupKeys() {
  static const common::IniKeyTable<PrefetchSettings> keys =
      common::IniKeyTable<PrefetchSettings>()
          .Bool("Saki_ok_bo", &PrefetchSettings::Saki_ok_bo)
          .Bool("Saki_noex_bo", &PrefetchSettings::Saki_noex_bo)
          .Integer("Saki_th", &PrefetchSettings::Saki_th)
          .Integer("Saki_window", &PrefetchSettings::Saki_window);
  return keys;
}

}  // namespace vorlane
