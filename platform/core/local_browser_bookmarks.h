#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/browser_bookmarks.h"
#include "platform/failure_log.h"

namespace platform {

// The longest a places database may take to read: a crafted one (a recursive view in place
// of a table) would otherwise never end.
inline constexpr std::chrono::milliseconds kPlacesReadLimit{10000};

// The bookmarks of a Firefox profile's places database, read from a copy of it (and of its
// write-ahead log); nullopt when it is not such a database, cannot be read, or takes longer
// than `limit` (or `stop`, when given, is set meanwhile).
std::optional<std::vector<BrowserBookmark>> ReadFirefoxPlaces(
    const std::filesystem::path& file, std::chrono::milliseconds limit = kPlacesReadLimit,
    const std::atomic<bool>* stop = nullptr);
// The bookmarks of a Chromium-family profile's "Bookmarks" file as its text; nullopt when it
// is not such a file (not JSON, an unknown version, a name, address or type that is not a
// text, a tree that is not one).
std::optional<std::vector<BrowserBookmark>> ReadChromiumBookmarksText(std::string_view text);
// The same of the file; nullopt also when it is larger than any bookmark file.
std::optional<std::vector<BrowserBookmark>> ReadChromiumBookmarks(
    const std::filesystem::path& file);

// The Firefox and Chromium-family profiles below a user's home folder (`~/.mozilla/firefox`,
// the snap's copy of it, `~/.config/chromium` and its kin).
class LocalBrowserBookmarks : public BrowserBookmarks {
 public:
  // A profile's file that cannot be read is written to `log` (standard error when null).
  explicit LocalBrowserBookmarks(std::filesystem::path user_home, FailureLog* log = nullptr)
      : user_home_(std::move(user_home)), log_(log) {}
  std::vector<BrowserProfileBookmarks> ReadAll(const std::atomic<bool>* stop) override;

 private:
  std::filesystem::path user_home_;
  FailureLog* log_;
};

}  // namespace platform
