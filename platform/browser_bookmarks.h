#pragma once

#include <atomic>
#include <string>
#include <vector>

namespace platform {

// One bookmark of another browser: the folders above it from its root down (the root's own
// name first), its title and its address. Texts are CP932 (what CP932 cannot hold is "?").
struct BrowserBookmark {
  std::vector<std::string> folders;
  std::string title;
  std::string url;
  bool operator==(const BrowserBookmark&) const = default;
};

// The bookmarks of one profile of another browser, or why they could not be read.
struct BrowserProfileBookmarks {
  std::string label;  // the browser, with the profile when it has several ("Firefox")
  bool readable = false;
  std::vector<BrowserBookmark> bookmarks;
};

// The bookmarks of the other browsers the user has. One thread at a time, a worker's: reads
// files only (a browser may be running and hold its files: they are read from copies), and a
// profile that cannot be read, whatever is wrong with its file, counts as unreadable while the
// others are read. A read is bounded in time and ends early once `stop` (when given) is set.
class BrowserBookmarks {
 public:
  virtual ~BrowserBookmarks() = default;
  virtual std::vector<BrowserProfileBookmarks> ReadAll(const std::atomic<bool>* stop) = 0;
};

}  // namespace platform
