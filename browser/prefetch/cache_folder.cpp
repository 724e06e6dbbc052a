/*
 * Chooses between the user's cache folder and the home's own Cache folder by comparing the home
 * with the user's data folder.
 */
#include "browser/prefetch/cache_folder.h"

namespace vorlane {

namespace fs = std::filesystem;

namespace {

// A relative path counts as unset, like an empty one, so the fallbacks apply.
std::optional<fs::path> Absolute(const std::optional<std::string>& value) {
  if (!value || value->empty() || !fs::path(*value).is_absolute()) return std::nullopt;
  return fs::path(*value);
}

}  // namespace

fs::path PrefetchCacheFolder(const fs::path& home, const CacheFolderInputs& inputs) {
  const std::optional<fs::path> user_home = Absolute(inputs.user_home);
  std::optional<fs::path> data = Absolute(inputs.xdg_data_home);
  if (!data && user_home) data = *user_home / ".local" / "share";
  // With no XDG_DATA_HOME and HOME=/home/u, this holds for the home /home/u/.local/share/vorlane.
  // The paths are compared as text; links are not resolved.
  const bool user_data_home =
      data && (*data / "vorlane").lexically_normal() == home.lexically_normal();
  if (!user_data_home) return home / "Cache" / "pages";
  std::optional<fs::path> cache = Absolute(inputs.xdg_cache_home);
  if (!cache && user_home) cache = *user_home / ".cache";
  if (!cache) return home / "Cache" / "pages";
  return *cache / "vorlane" / "pages";
}

}  // namespace vorlane
