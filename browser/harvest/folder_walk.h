#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace vorlane {

// One row a folder walk found: the full path it opens (CP932; a folder's ends in "/") and the
// name it shows (a file's path below the root, "--*D-" before it when that path holds a
// folder; "++*D+" and the folder's own name with "/" for a folder).
struct FoundEntry {
  std::string url;
  std::string file_name;
};

// `Walk`: the files of wanted types (the text after the last "." of the name, empty when it has
// none, equals an entry, letter case ignored) and the folders below a root, depth first in the
// order the file system lists them, a folder's row before its contents. A folder reached again (a
// symbolic link to a folder already walked) is listed but not walked again; a folder that
// cannot be read adds nothing. `stop` is asked before every entry and every type comparison.
// Runs on the thread that calls it and reads nothing but the file system.
class FolderWalk {
 public:
  FolderWalk(std::vector<std::string> wanted, std::function<bool()> stop,
             std::function<void(FoundEntry)> found);
  // `root` ends in "/".
  void Walk(const std::filesystem::path& root);

 private:
  void WalkFolder(const std::filesystem::path& folder, const std::string& root_text);
  bool Wanted(const std::string& name) const;

  std::vector<std::string> wanted_;
  std::function<bool()> stop_;
  std::function<void(FoundEntry)> found_;
  std::set<std::pair<dev_t, ino_t>> walked_;
};

}  // namespace vorlane
