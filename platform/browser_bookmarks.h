#pragma once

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

// The bookmarks of the other browsers the user has. UI thread; reads files only (a browser
// may be running and hold its files: they are read from copies).
class BrowserBookmarks {
 public:
  virtual ~BrowserBookmarks() = default;
  virtual std::vector<BrowserProfileBookmarks> ReadAll() = 0;
};

}  // namespace platform
