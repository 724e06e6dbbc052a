/*
 * Builds the bookmarks path under the home and creates just that last folder, reporting
 * file-system errors as false.
 */
#include "browser/sources/favorites_folder.h"

#include <system_error>

namespace vorlane {

std::filesystem::path FavoritesFolder(const std::filesystem::path& home) {
  return home / "Favorites";
}

bool EnsureFavoritesFolder(const std::filesystem::path& home) {
  const std::filesystem::path folder = FavoritesFolder(home);
  std::error_code error;
  std::filesystem::create_directory(folder, error);  // never the home itself
  // The last look decides, since create_directory also returns false for a folder already there.
  return std::filesystem::is_directory(folder, error);
}

}  // namespace vorlane
