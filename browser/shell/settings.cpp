#include "browser/shell/settings.h"

#include "common/comma_text.h"
#include "common/file_io.h"
#include "common/program_home.h"

namespace vorlane {

Settings DefaultSettings(const std::filesystem::path& home) {
  Settings settings;
  settings.Homepage = common::HelpPageUrl(home);
  settings.okfileslist = common::ReadCommaText(kDefaultOkFiles);
  settings.Kabuurl1 = kDefaultKabuurl1;
  std::string folder = common::PathToCp932(home);
  if (folder.empty() || folder.back() != '/') folder += '/';
  settings.Folder = folder;
  return settings;
}

}  // namespace vorlane
