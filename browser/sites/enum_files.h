#pragma once

#include <filesystem>
#include <vector>

namespace vorlane {

// `EnumFiles3`: appends to `files` the full path of every file in `folder` whose name
// contains ".kiv", and descends into every subfolder whose name contains no "." (so "." and
// ".." never are). Names are taken in sorted order. A folder reached through a symbolic link
// is not descended into, so a link back to a parent cannot make the walk endless; a folder
// that cannot be read adds nothing. The caller clears `files` before use.
void EnumFiles3(const std::filesystem::path& folder, std::vector<std::filesystem::path>& files);

}  // namespace vorlane
