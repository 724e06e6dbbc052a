#pragma once

#include <optional>
#include <string>
#include <vector>

#include "browser/shell/band_bar.h"
#include "browser/shell/bar_layout.h"
#include "common/ini_keys.h"

namespace vorlane {

// The main window's own settings ("Vn_set1.ini", section Setup). Texts are CP932.
struct ShellSettings {
  std::string home_page;     // the home page address (default: the help page in the home)
  std::string crawler_path;  // path of the crawler program
  std::vector<std::string> url_entries;  // entries of the URL box
  bool restore_session = true;           // the lists and the open page come back at the next start
  bool operator==(const ShellSettings&) const = default;
};
const common::IniKeyTable<ShellSettings>& ShellSetupKeys();

// The main window's panes and frame ("Vn_set1.ini", section Form).
struct WindowLayout {
  int list_pane_width = 185;  // list pane; 1 while the pane is hidden
  int btm_area_height = 104;
  int mid_btm_area_height = 200;
  int width = 780;
  int height = 600;
  int left = 200;
  int top = 200;
  bool operator==(const WindowLayout&) const = default;
};
const common::IniKeyTable<WindowLayout>& WindowFormKeys();

// The band positions ("Vn_bandpos.ini", section Bar): for each position p the keys "Band" + p +
// "ID", "Width", "Height", "Break". A missing key keeps its value of `DefaultStoredBands()`.
const common::IniKeyTable<StoredBands>& BandPositionKeys();
StoredBands DefaultStoredBands();

// The band bar and the command bars as stored.
struct BarSettings {
  // "Vn_bandpos.ini": nullopt when the file holds none, so that the bar keeps its built-in
  // layout.
  std::optional<StoredBands> bands;
  // "Vn_barset.dat": the bars' layout; nullopt for the built-in one.
  std::optional<BarLayout> bars;
  // "Vn_barset.dat" could not be read and the user chose to keep it: a write leaves it as it
  // is unless the bars were rearranged.
  bool keep_unreadable_bar_file = false;
  bool operator==(const BarSettings&) const = default;
};

}  // namespace vorlane
