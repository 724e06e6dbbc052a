// kiv site files: any bytes read into a site setting without a fault; a file that does not
// read leaves the setting untouched, and no list read holds an empty item.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "browser/sites/site_file.h"
#include "fuzz/fuzz_input.h"
#include "platform/core/libxml2_xml.h"

namespace {

bool NoEmptyItem(const std::vector<std::string>& items) {
  for (const std::string& item : items) {
    if (item.empty()) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const platform::Libxml2Xml xml;
  static const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                            ("site_file_fuzz." + std::to_string(getpid()) + ".kiv");
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  vorlane::SiteSetting setting;
  setting.link = "untouched";
  if (!vorlane::ReadSiteFile(xml, file, setting)) {
    fuzz::Check(setting.link == "untouched");
    return 0;
  }
  for (const auto* items :
       {&setting.nextWords, &setting.nextLinks, &setting.evasionWords, &setting.evasionLinks,
        &setting.requiredWords, &setting.requiredLinks}) {
    fuzz::Check(NoEmptyItem(*items));
  }
  return 0;
}
