#pragma once

#include "common/ini_keys.h"

namespace vorlane {

inline constexpr int kDefaultPrefetchWindow = 10;

// The prefetch values ("Vn_set1.ini", section Setup); used only when the prefetch threads
// start, so a change takes effect at the next start.
struct PrefetchSettings {
  bool enabled = true;     // prefetching on
  bool pages_only = true;  // pages only, no images
  int extra_threads = 4;   // threads started = value + 1
  // How many rows below the selected one of the Top list are fetched ahead.
  int rows_ahead = kDefaultPrefetchWindow;
  bool operator==(const PrefetchSettings&) const = default;
};
const common::IniKeyTable<PrefetchSettings>& PrefetchSetupKeys();

}  // namespace vorlane
