/*
 * Checks that ensuring the favourites folder creates it below the home folder, can be repeated
 * without touching its contents, and fails when a plain file has its name.
 */
#include "browser/sources/favorites_folder.h"

#include <gtest/gtest.h>

#include "common/file_io.h"
#include "support/temp_dir.h"

namespace vorlane {
namespace {

TEST(FavoritesFolderTest, IsCreatedOnceAndKeepsTheBookmarksItHolds) {
  testing_support::TempDir home;
  EXPECT_EQ(FavoritesFolder(home.path()), home / "Favorites");
  ASSERT_TRUE(EnsureFavoritesFolder(home.path()));
  const std::filesystem::path bookmark = FavoritesFolder(home.path()) / "a.url";
  ASSERT_TRUE(common::WriteFileAtomic(bookmark, "[InternetShortcut]\r\nURL=http://127.0.0.1/\r\n"));
  // The second call finds the folder present and counts that as success.
  EXPECT_TRUE(EnsureFavoritesFolder(home.path()));
  EXPECT_TRUE(std::filesystem::exists(bookmark));
}

TEST(FavoritesFolderTest, AFileInItsPlaceIsReportedNotReplaced) {
  testing_support::TempDir home;
  ASSERT_TRUE(common::WriteFileAtomic(home / "Favorites", "not a folder"));
  EXPECT_FALSE(EnsureFavoritesFolder(home.path()));
  // The file's bytes must survive the failed call.
  EXPECT_EQ(common::ReadWholeFile(home / "Favorites"), "not a folder");
}

}  // namespace
}  // namespace vorlane
