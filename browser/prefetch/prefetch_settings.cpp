#include "browser/prefetch/prefetch_settings.h"

namespace vorlane {

const common::IniKeyTable<PrefetchSettings>& PrefetchSetupKeys() {
  static const common::IniKeyTable<PrefetchSettings> keys =
      common::IniKeyTable<PrefetchSettings>()
          .Bool("Saki_ok_bo", &PrefetchSettings::enabled)
          .Bool("Saki_noex_bo", &PrefetchSettings::pages_only)
          .Integer("Saki_th", &PrefetchSettings::extra_threads)
          .Integer("Saki_window", &PrefetchSettings::rows_ahead);
  return keys;
}

}  // namespace vorlane
