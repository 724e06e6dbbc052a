#pragma once

#include <filesystem>

namespace vorlane {

// The folder of the user's bookmarks: "Favorites" in the program folder. A bookmark in it is
// an Internet-shortcut file (".url", section "InternetShortcut", key "URL"), so a folder of
// bookmarks copied from another machine works as it is; sub-folders group bookmarks. Pure.
std::filesystem::path FavoritesFolder(const std::filesystem::path& home);

// Creates the favourites folder when it is missing (the first start of a home). False when it
// is not there afterwards; nothing else depends on it, so a caller may go on without it.
bool EnsureFavoritesFolder(const std::filesystem::path& home);

}  // namespace vorlane
