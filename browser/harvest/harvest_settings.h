#pragma once

#include <string>
#include <vector>

#include "common/ini_keys.h"

namespace vorlane {

// What link harvesting and the local-file list keep in "Vn_set1.ini", section Setup. Texts
// are CP932.
struct HarvestSettings {
  // The local-file list: the file types it takes and its start folder (default: the home,
  // ending in "/").
  std::vector<std::string> local_file_types;
  std::string local_start_folder;
  // The link-word box and its check boxes: "href", link word in use, link word excludes.
  std::vector<std::string> link_words;
  bool href_only = true;
  bool link_word_on = false;
  bool link_word_excludes = false;
  bool operator==(const HarvestSettings&) const = default;
};
const common::IniKeyTable<HarvestSettings>& HarvestSetupKeys();

// The file types taken into a local-file list by default.
inline constexpr const char* kDefaultOkFiles =
    "html,htm,doc,txt,xls,rtf,csv,ppt,pdf,jpg,jepg,gif,png,swf";

}  // namespace vorlane
