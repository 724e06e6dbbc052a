#pragma once

#include "common/ini_keys.h"

namespace vorlane {

inline constexpr int kDefaultPrefetchWindow = 10;

// The prefetch values ("Vn_set1.ini", section Setup); used only when the prefetch threads
// start, so a change takes effect at the next start.
struct PrefetchSettings {
  bool Saki_ok_bo = true;    // prefetching on
  bool Saki_noex_bo = true;  // pages only, no images
  int Saki_th = 4;           // threads started = value + 1
  // How many rows below the selected one of the Top list are fetched ahead.
  int Saki_window = kDefaultPrefetchWindow;
  bool operator==(const PrefetchSettings&) const = default;
};
const common::IniKeyTable<PrefetchSettings>& PrefetchSetupKeys();

}  // namespace vorlane
