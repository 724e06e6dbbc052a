/*
 * Walks the site folders depth first: each folder is listed and sorted before its entries are
 * visited, so the files of a subfolder land in the result at the subfolder's own place among its
 * neighbours.
 */
#include "browser/sites/enum_files.h"

#include <algorithm>
#include <string>
#include <system_error>

namespace vorlane {

void EnumFiles3(const std::filesystem::path& folder, std::vector<std::filesystem::path>& files) {
  std::error_code error;
  std::vector<std::filesystem::directory_entry> entries;
  // The error_code forms keep a read failure from throwing; entries gathered before it are still
  // used.
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error)) {
    entries.push_back(*it);
  }
  std::sort(entries.begin(), entries.end(),
            [](const auto& a, const auto& b) { return a.path().filename() < b.path().filename(); });
  for (const std::filesystem::directory_entry& entry : entries) {
    const std::string name = entry.path().filename().string();
    if (entry.is_directory(error) && !entry.is_symlink(error)) {
      if (name.find('.') == std::string::npos) EnumFiles3(entry.path(), files);
    } else if (name.find(".kiv") != std::string::npos && entry.is_regular_file(error)) {
      files.push_back(entry.path());
    }
  }
}

}  // namespace vorlane
