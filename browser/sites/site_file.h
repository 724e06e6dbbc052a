#pragma once

#include <filesystem>
#include <string_view>

#include "browser/sites/site_setting.h"
#include "platform/xml.h"

namespace vorlane {

// The folder of the site files in the program folder: "Pageif".
std::filesystem::path SiteFolder(const std::filesystem::path& home);

// The kiv file of the site `name` (CP932): "Pageif/" + name + ".kiv" in the program folder.
// Site names that differ only in letter case name one site, as they did on the file systems
// the files come from: when no file of exactly that name exists, a file in the folder whose
// name differs only in letter case is taken. Pure but for the folder read.
std::filesystem::path SiteFilePath(const std::filesystem::path& home, std::string_view name);

// Reads the kiv file `file` into `setting`, field by field in the file's order,
// each list cleared just before it is refilled (empty items skipped). A missing element reads
// as empty. False, with `setting` untouched, when the file is missing or not well-formed XML.
// Any thread; `xml` is only used for the call.
bool ReadSiteFile(const platform::Xml& xml, const std::filesystem::path& file,
                  SiteSetting& setting);

}  // namespace vorlane
