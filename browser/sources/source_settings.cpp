/*
 * Ties INI key names to the SourceSettings members that hold their values, in one table built on
 * the first call and shared by later callers.
 */
#include "browser/sources/source_settings.h"

namespace vorlane {

const common::IniKeyTable<SourceSettings>& SourceSetupKeys() {
  static const common::IniKeyTable<SourceSettings> keys =
      common::IniKeyTable<SourceSettings>()
          .Text("Kabuurl1", &SourceSettings::quote_url_head)
          .Text("Kabuurl2", &SourceSettings::quote_url_tail)
          .Integer("Shengindex", &SourceSettings::site_index)
          .HistoryList("Searchword", &SourceSettings::keyword_entries);
  return keys;
}

}  // namespace vorlane
