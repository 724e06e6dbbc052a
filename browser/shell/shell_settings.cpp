#include "browser/shell/shell_settings.h"

#include <string>

namespace vorlane {

const common::IniKeyTable<ShellSettings>& ShellSetupKeys() {
  static const common::IniKeyTable<ShellSettings> keys =
      common::IniKeyTable<ShellSettings>()
          .HomePath("Homepage", &ShellSettings::home_page)
          .Text("Zarnpass", &ShellSettings::crawler_path)
          .HistoryList("Urllist", &ShellSettings::url_entries)
          .Bool("Session_bo", &ShellSettings::restore_session);
  return keys;
}

const common::IniKeyTable<WindowLayout>& WindowFormKeys() {
  static const common::IniKeyTable<WindowLayout> keys =
      common::IniKeyTable<WindowLayout>()
          .Integer("P1Width", &WindowLayout::list_pane_width)
          .Integer("P7Height", &WindowLayout::btm_area_height)
          .Integer("P12Height", &WindowLayout::mid_btm_area_height)
          .Integer("Width", &WindowLayout::width)
          .Integer("Height", &WindowLayout::height)
          .Integer("Left", &WindowLayout::left)
          .Integer("Top", &WindowLayout::top);
  return keys;
}

StoredBands DefaultStoredBands() {
  StoredBands bands;
  // Position and identifier start out equal and each band begins a row of its own: position 2
  // holds {2, 200, 25, true}.
  for (int p = 0; p < kBandCount; ++p) bands[p] = Band{p, 200, 25, true};
  return bands;
}

const common::IniKeyTable<StoredBands>& BandPositionKeys() {
  static const common::IniKeyTable<StoredBands> keys = [] {
    common::IniKeyTable<Band> band;
    band.Integer("ID", &Band::id)
        .Integer("Width", &Band::width)
        .Integer("Height", &Band::min_height)
        .Bool("Break", &Band::starts_row);
    common::IniKeyTable<StoredBands> all;
    for (int p = 0; p < kBandCount; ++p) {
      // The prefix goes before the inner key names, so p = 2 gives "Band2ID" and "Band2Width". The
      // accessor copies p because it is used after the loop has moved on.
      all.Include(
          band, [p](StoredBands& bands) -> Band& { return bands[p]; }, "Band" + std::to_string(p));
    }
    return all;
  }();
  return keys;
}

}  // namespace vorlane
