/*
 * Lists a folder tree recursively, handing each row to a callback as soon as it is found. Walk
 * fixes the root prefix, WalkFolder recurses with it, and Wanted picks files by type. The visited
 * set belongs to the object and outlives a Walk, so walking the same root again with one object
 * adds nothing.
 */
#include "browser/harvest/folder_walk.h"

#include <sys/stat.h>

#include <system_error>

#include "browser/lists/top_row.h"
#include "common/cp932_text.h"
#include "common/file_io.h"

namespace vorlane {
namespace {

namespace fs = std::filesystem;

std::string TypeOf(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  // "a.tar.gz" gives "gz", and ".profile" gives "profile".
  return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

}  // namespace

FolderWalk::FolderWalk(std::vector<std::string> wanted, std::function<bool()> stop,
                       std::function<void(FoundEntry)> found)
    : wanted_(std::move(wanted)), stop_(std::move(stop)), found_(std::move(found)) {}

bool FolderWalk::Wanted(const std::string& name) const {
  const std::string type = TypeOf(name);
  for (const std::string& entry : wanted_) {
    // A stop reads as not wanted, so the file in hand is dropped.
    if (stop_()) return false;
    if (common::SameTextNoCase(type, entry)) return true;
  }
  return false;
}

void FolderWalk::Walk(const fs::path& root) {
  if (stop_()) return;
  std::string root_text = common::PathToCp932(root);
  if (!root_text.ends_with('/')) root_text += '/';
  WalkFolder(root, root_text);
}

void FolderWalk::WalkFolder(const fs::path& folder, const std::string& root_text) {
  struct stat st {};
  // Device and inode identify a folder whatever path led to it; recording them before descending
  // keeps a link cycle from recursing forever.
  if (::stat(folder.c_str(), &st) != 0 || !walked_.insert({st.st_dev, st.st_ino}).second) return;
  std::error_code error;
  fs::directory_iterator it(folder, error);
  for (; !error && it != fs::directory_iterator(); it.increment(error)) {
    if (stop_()) return;
    const fs::path& path = it->path();
    std::string full = common::PathToCp932(path);
    std::error_code kind_error;
    if (it->is_directory(kind_error)) {
      const std::string own_name = common::PathToCp932(path.filename());
      found_({full + "/", std::string(kFolderMark) + own_name + "/"});
      WalkFolder(path, root_text);
    } else if (Wanted(common::PathToCp932(path.filename()))) {
      // With root "/d/", "/d/a/b.txt" becomes "a/b.txt" and gets the mark, while "/d/b.txt" stays
      // plain "b.txt".
      std::string below = full.starts_with(root_text) ? full.substr(root_text.size()) : full;
      if (below.find('/') != std::string::npos) below = std::string(kBelowRootMark) + below;
      found_({std::move(full), std::move(below)});
    }
  }
}

}  // namespace vorlane
