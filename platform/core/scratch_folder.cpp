/*
 * Makes a uniquely named folder and copies databases into it; an empty path_ marks failure and
 * turns the other methods into no-ops.
 */
#include "platform/core/scratch_folder.h"

#include <stdlib.h>

#include <string>
#include <system_error>

namespace platform {

ScratchFolder::ScratchFolder(const std::filesystem::path& parent, std::string_view prefix) {
  // mkdtemp overwrites the six X in place, so it needs this writable string.
  std::string pattern = (parent / (std::string(prefix) + "XXXXXX")).string();
  if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  std::error_code error;
  if (!path_.empty()) std::filesystem::remove_all(path_, error);
}

std::optional<std::filesystem::path> ScratchFolder::CopyDatabase(
    const std::filesystem::path& file, std::string_view side_suffix) const {
  if (path_.empty()) return std::nullopt;
  std::error_code error;
  const std::filesystem::path copy = path_ / file.filename();
  // Without an overwrite option, a second copy of the same file name fails.
  if (!std::filesystem::copy_file(file, copy, error)) return std::nullopt;
  std::filesystem::path side = file;
  side += side_suffix;
  if (std::filesystem::is_regular_file(side, error)) {
    std::filesystem::path side_copy = copy;
    // SQLite finds the side file by name, so the suffix follows the copy's full name.
    side_copy += side_suffix;
    std::filesystem::copy_file(side, side_copy, error);
  }
  return copy;
}

}  // namespace platform
