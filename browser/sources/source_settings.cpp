/*
 * Builds the table that ties the Setup keys to SourceSettings members on the first call and
 * returns that same table afterwards.
 */
#include "browser/sources/source_settings.h"

namespace vorlane {

const common::IniKeyTable<SourceSettings>& SourceSetupKeys() {
  static const common::IniKeyTable<SourceSettings> keys =
      common::IniKeyTable<SourceSettings>()
          .Text("Kabuurl1", &SourceSettings::Kabuurl1)
          .Text("Kabuurl2", &SourceSettings::Kabuurl2)
          .Integer("Shengindex", &SourceSettings::Shengindex)
          .HistoryList("Searchword", &SourceSettings::Searchword);
  return keys;
}

}  // namespace vorlane
