#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace vorlane {

// What the prefetch store's folder is found from.
struct CacheFolderInputs {
  std::optional<std::string> xdg_data_home;
  std::optional<std::string> xdg_cache_home;
  std::optional<std::string> user_home;  // $HOME
};

// The folder of the page store: "pages" in the user's cache folder for vorlane
// ($XDG_CACHE_HOME/vorlane, else ~/.cache/vorlane) when the home is the user's data folder for
// vorlane; for any other home (a portable one, one given by --home or the environment) "pages"
// in the home's "Cache" folder, so that the cache stays with what it belongs to. Pure.
std::filesystem::path PrefetchCacheFolder(const std::filesystem::path& home,
                                          const CacheFolderInputs& inputs);

}  // namespace vorlane
