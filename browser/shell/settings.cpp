#include "browser/shell/settings.h"

#include "common/comma_text.h"
#include "common/file_io.h"
#include "common/program_home.h"

namespace vorlane {
Settings DefaultSettings(const std::filesystem::path& home) {
  Settings settings;
  settings.shell.home_page = common::HelpPageUrl(home);
  settings.harvest.local_file_types = common::ReadCommaText(kDefaultOkFiles);
  std::string folder = common::PathToCp932(home);
  if (folder.empty() || folder.back() != '/') folder += '/';
  settings.harvest.local_start_folder = folder;
  return settings;
}

const common::IniKeyTable<Settings>& Set1SetupKeys() {
  static const common::IniKeyTable<Settings> keys =
      common::IniKeyTable<Settings>()
          .Include(ShellSetupKeys(), &Settings::shell)
          .Include(PageSetupKeys(), &Settings::pages)
          .Include(ListSetupKeys(), &Settings::lists)
          .Include(HarvestSetupKeys(), &Settings::harvest)
          .Include(SourceSetupKeys(), &Settings::sources)
          .Include(PrefetchSetupKeys(), &Settings::prefetch)
          .Ordered({"okfileslist",  "Mail",         "Homepage",     "Zarnpass",     "Kabuurl1",
                    "Kabuurl2",     "Engjp",        "Engjp2",       "Jpeng",        "Jpeng2",
                    "Folder",       "Sldshow",      "Shengindex",   "Listfont",     "Urllist",
                    "Searchword",   "Listpass",     "Igurllist",    "Harfonly",     "IgOn",
                    "Ig_or_nes",    "Saki_noex_bo", "Saki_ok_bo",   "RadioButton1", "RadioButton2",
                    "RadioButton3", "RadioButton4", "RadioButton5", "Saki_th",      "Saki_window",
                    "Session_bo"});
  return keys;
}

const common::IniKeyTable<Settings>& Set1FormKeys() {
  static const common::IniKeyTable<Settings> keys =
      common::IniKeyTable<Settings>().Include(WindowFormKeys(), &Settings::window);
  return keys;
}

const common::IniKeyTable<Settings>& Set2SetupKeys() {
  static const common::IniKeyTable<Settings> keys =
      common::IniKeyTable<Settings>().Include(FilterKeys(), &Settings::filters);
  return keys;
}

}  // namespace vorlane
