#pragma once

#include <array>
#include <string>

#include "common/ini_file.h"

namespace zarn {

// One search-engine slot: the search URL of a run is front + encoded keyword + back.
struct SearchEngineSlot {
  std::string title;  // section title, item of ComboBox3
  std::string front;  // section Urlf, item of the hidden ComboBox5
  std::string back;   // section Urlb, item of the hidden ComboBox1
  std::string code;   // section code, item of the hidden ComboBox6: "u", "e" or other
  friend bool operator==(const SearchEngineSlot&, const SearchEngineSlot&) = default;
};

inline constexpr int kSearchEngineSlots = 9;

// The table of zarn_ser.ini and the chosen slot (ComboBox3's item index, 0-based). Texts are
// CP932. Plain data, owned by the main window model (UI thread).
struct SearchEngineTable {
  std::array<SearchEngineSlot, kSearchEngineSlots> entries;
  int index = 0;
  const SearchEngineSlot& Chosen() const { return entries[index]; }
};

// The table of a first start: five engines, slots 6 to 9 titled "-", slot 1 chosen.
SearchEngineTable DefaultSearchEngines();

// Reads the 36 slot values and Form/index; an index outside 0..8 chooses slot 1.
SearchEngineTable ReadSearchEngines(const common::IniFile& ini);
// Writes the whole table and the index into `ini` (in memory; the caller saves it).
void WriteSearchEngines(const SearchEngineTable& table, common::IniFile& ini);

}  // namespace zarn
