#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "platform/browser_bookmarks.h"

namespace platform {

// The bookmarks of a Firefox profile's places database, read from a copy of it (and of its
// write-ahead log); nullopt when it is not such a database or cannot be read.
std::optional<std::vector<BrowserBookmark>> ReadFirefoxPlaces(const std::filesystem::path& file);
// The bookmarks of a Chromium-family profile's "Bookmarks" file; nullopt when it is not such a
// file (not JSON, an unknown version, larger than any bookmark file).
std::optional<std::vector<BrowserBookmark>> ReadChromiumBookmarks(
    const std::filesystem::path& file);

// The Firefox and Chromium-family profiles below a user's home folder (`~/.mozilla/firefox`,
// the snap's copy of it, `~/.config/chromium` and its kin).
class LocalBrowserBookmarks : public BrowserBookmarks {
 public:
  explicit LocalBrowserBookmarks(std::filesystem::path user_home)
      : user_home_(std::move(user_home)) {}
  std::vector<BrowserProfileBookmarks> ReadAll() override;

 private:
  std::filesystem::path user_home_;
};

}  // namespace platform
