#pragma once

#include <filesystem>

#include "browser/harvest/harvest_settings.h"
#include "browser/lists/list_filter.h"
#include "browser/lists/list_settings.h"
#include "browser/pages/page_settings.h"
#include "browser/prefetch/prefetch_settings.h"
#include "browser/shell/shell_settings.h"
#include "browser/sources/source_settings.h"
#include "common/ini_keys.h"

namespace vorlane {

// Every stored setting of vorlane: the slices of the subsystems that own them, each declared
// with its key table beside that subsystem's code. A value type (any thread may hold a copy):
// read by `ReadSettings`, collected from the window for `WriteSettings`.
struct Settings {
  ShellSettings shell;        // "Vn_set1.ini", Setup
  WindowLayout window;        // "Vn_set1.ini", Form
  PageSettings pages;         // "Vn_set1.ini", Setup
  ListSettings lists;         // "Vn_set1.ini", Setup
  HarvestSettings harvest;    // "Vn_set1.ini", Setup
  SourceSettings sources;     // "Vn_set1.ini", Setup; "Rssurl.csv", "Vn_sheng.csv"
  PrefetchSettings prefetch;  // "Vn_set1.ini", Setup
  FilterRules filters;        // "Vn_set2.ini", Setup
  BarSettings bars;           // "Vn_bandpos.ini", "Vn_barset.dat"
  bool operator==(const Settings&) const = default;
};

// The defaults that depend on the home: the help page as home page, the home as the local
// list's start folder.
Settings DefaultSettings(const std::filesystem::path& home);

// The key tables of the INI sections, assembled from the slices' tables in the files' key
// order. Each drives both the reading and the writing of its section.
const common::IniKeyTable<Settings>& Set1SetupKeys();  // "Vn_set1.ini", Setup
const common::IniKeyTable<Settings>& Set1FormKeys();   // "Vn_set1.ini", Form
const common::IniKeyTable<Settings>& Set2SetupKeys();  // "Vn_set2.ini", Setup

}  // namespace vorlane
