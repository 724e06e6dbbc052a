/*
 * Gathers the bookmarks of browser profiles below a home folder into one list of folder paths,
 * titles and addresses. ReadAll first finds the profile files, then sends each to the Firefox or
 * the Chromium reader. The Firefox reader loads the database rows into a map by id and climbs from
 * a bookmark to the root; the Chromium reader descends through the JSON tree, carrying the current
 * path. Both convert names to CP932 but leave addresses as stored, and report an unreadable file
 * as nullopt, which ReadAll turns into a profile with `readable` false.
 */
#include "platform/core/local_browser_bookmarks.h"

#include <sqlite3.h>

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <system_error>

#include "common/codeset.h"
#include "common/file_io.h"
#include "platform/core/scratch_folder.h"
#include "platform/core/sqlite_rows.h"
#include "platform/failure_log.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// No bookmark file of a browser comes near this; a larger one is not read.
constexpr std::uintmax_t kLargestBookmarkFile = 256ull * 1024 * 1024;
// Folders deeper than this are not followed (a damaged tree could loop).
constexpr int kDeepestFolder = 64;

// One row of the bookmark table with its address joined in. Rows refer to each other by id through
// `parent`; the tree's root has parent 0.
struct PlacesNode {
  int type = 0;
  long long parent = 0;
  std::string title;
  std::string url;
  std::string guid;
};

// The names the roots of a places database show under.
std::string FirefoxRootName(const std::string& guid, const std::string& title) {
  if (guid == "menu________") return common::Utf8ToCp932("ブックマークメニュー");
  if (guid == "toolbar_____") return common::Utf8ToCp932("ブックマークツールバー");
  if (guid == "unfiled_____") return common::Utf8ToCp932("他のブックマーク");
  if (guid == "mobile______") return common::Utf8ToCp932("モバイルのブックマーク");
  return common::Utf8ToCp932(title);
}

std::optional<std::map<long long, PlacesNode>> ReadPlacesTree(const fs::path& copy,
                                                              std::chrono::milliseconds limit,
                                                              const std::atomic<bool>* stop) {
  // The LEFT JOIN keeps rows without an address, such as folders, which the climb to the root
  // needs. IFNULL turns their missing texts into empty ones.
  const char* sql =
      "SELECT b.id, b.type, b.parent, IFNULL(b.title, ''), IFNULL(p.url, ''), IFNULL(b.guid, '')"
      " FROM moz_bookmarks b LEFT JOIN moz_places p ON p.id = b.fk"
      " ORDER BY b.parent, b.position";
  std::map<long long, PlacesNode> nodes;
  const bool read = ReadRows(copy, sql, limit, stop, [&](sqlite3_stmt* stmt) {
    // The column numbers follow the order of the SELECT list above, so the two must change
    // together.
    nodes[sqlite3_column_int64(stmt, 0)] =
        PlacesNode{sqlite3_column_int(stmt, 1), sqlite3_column_int64(stmt, 2), ColumnText(stmt, 3),
                   ColumnText(stmt, 4), ColumnText(stmt, 5)};
  });
  // Rows gathered before a failure or a stop are dropped, so a partial tree is never taken for a
  // whole one.
  if (!read) return std::nullopt;
  return nodes;
}

// A Bookmarks file whose tree does not have the form a browser writes; the profile is then
// unreadable as a whole.
struct NotABookmarkTree {};

// The text member `key` of `node`; empty when it is missing, NotABookmarkTree when it is there
// but no text.
std::string TextMember(const nlohmann::json& node, const char* key) {
  const auto it = node.find(key);
  // A JSON null counts as missing, not as a damaged tree.
  if (it == node.end() || it->is_null()) return {};
  if (!it->is_string()) throw NotABookmarkTree{};
  return it->get<std::string>();
}

// `folders` is one path shared by the whole recursion: a folder's name is pushed by its parent's
// call and popped after the descent, so at a bookmark it holds exactly the names above it. The
// caller supplies the root's name.
void ChromiumNode(const nlohmann::json& node, std::vector<std::string>& folders, int depth,
                  std::vector<BrowserBookmark>& out) {
  // The root has depth 0, so nodes at depth 64 are still read and those at 65 are left out without
  // failing the profile.
  if (!node.is_object() || depth > kDeepestFolder) return;
  const std::string type = TextMember(node, "type");
  if (type == "url") {
    out.push_back(
        {folders, common::Utf8ToCp932(TextMember(node, "name")), TextMember(node, "url")});
    return;
  }
  const auto children = node.find("children");
  if (children == node.end() || !children->is_array()) return;
  for (const nlohmann::json& child : *children) {
    if (child.is_object() && TextMember(child, "type") == "folder") {
      folders.push_back(common::Utf8ToCp932(TextMember(child, "name")));
      ChromiumNode(child, folders, depth + 1, out);
      folders.pop_back();
    } else {
      // Bookmarks come here, and so does a container that is not typed as a folder: its contents
      // are read, but it adds no name to the path.
      ChromiumNode(child, folders, depth + 1, out);
    }
  }
}

struct ProfileKind {
  const char* label;
  fs::path folder;   // below the user's home
  const char* file;  // in each profile folder
  bool firefox;
};

}  // namespace

std::optional<std::vector<BrowserBookmark>> ReadFirefoxPlaces(const fs::path& file,
                                                              std::chrono::milliseconds limit,
                                                              const std::atomic<bool>* stop) {
  std::error_code error;
  // If the size cannot be read, file_size returns the largest uintmax_t, which also fails this
  // test.
  if (!fs::is_regular_file(file, error) || fs::file_size(file, error) > kLargestBookmarkFile) {
    return std::nullopt;
  }
  // The browser may hold the database locked while it runs: read a copy, with its log.
  const ScratchFolder scratch(fs::temp_directory_path(), "vorlane-import-");
  const std::optional<fs::path> copy = scratch.CopyDatabase(file, "-wal");
  if (!copy) return std::nullopt;
  const std::optional<std::map<long long, PlacesNode>> nodes = ReadPlacesTree(*copy, limit, stop);
  if (!nodes) return std::nullopt;
  std::vector<BrowserBookmark> bookmarks;
  for (const auto& [id, node] : *nodes) {
    if (node.type != 1 || node.url.empty()) continue;
    std::vector<std::string> folders;
    bool tagged = false;
    long long parent = node.parent;
    // Climbs from the innermost folder outwards. With root 1, toolbar 3 below it, "News" 7 in 3
    // and a bookmark in 7, it pushes "News", then the toolbar's fixed name, and stops at 1. The
    // depth limit ends a loop of parents; a missing parent ends the climb, and the bookmark keeps
    // the names found so far.
    for (int depth = 0; parent != 0 && depth <= kDeepestFolder; ++depth) {
      const auto it = nodes->find(parent);
      if (it == nodes->end()) break;
      const PlacesNode& folder = it->second;
      if (folder.guid == "tags________") tagged = true;
      if (folder.parent == 0) break;  // the root itself has no name
      const auto above = nodes->find(folder.parent);
      const bool below_root = above != nodes->end() && above->second.parent == 0;
      folders.push_back(below_root ? FirefoxRootName(folder.guid, folder.title)
                                   : common::Utf8ToCp932(folder.title));
      parent = folder.parent;
    }
    if (tagged) continue;  // tags repeat bookmarks kept elsewhere
    // The names were gathered innermost first; the result lists the outermost folder first.
    std::reverse(folders.begin(), folders.end());
    bookmarks.push_back({std::move(folders), common::Utf8ToCp932(node.title), node.url});
  }
  return bookmarks;
}

std::optional<std::vector<BrowserBookmark>> ReadChromiumBookmarksText(std::string_view text) {
  // With exceptions turned off, malformed text gives a discarded value, tested next.
  const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
  if (document.is_discarded() || !document.is_object()) return std::nullopt;
  const auto version = document.find("version");
  if (version == document.end() || !version->is_number_integer() || *version != 1) {
    return std::nullopt;
  }
  const auto roots = document.find("roots");
  if (roots == document.end() || !roots->is_object()) return std::nullopt;
  std::vector<BrowserBookmark> bookmarks;
  const std::pair<const char*, const char*> named_roots[] = {
      {"bookmark_bar", "ブックマークバー"},
      {"other", "その他のブックマーク"},
      {"synced", "モバイルのブックマーク"},
  };
  // A throw from any depth drops the bookmarks already gathered from the earlier roots too.
  try {
    for (const auto& [key, name] : named_roots) {
      const auto root = roots->find(key);
      if (root == roots->end()) continue;
      std::vector<std::string> folders{common::Utf8ToCp932(name)};
      ChromiumNode(*root, folders, 0, bookmarks);
    }
  } catch (const NotABookmarkTree&) {
    return std::nullopt;
  }
  return bookmarks;
}

std::optional<std::vector<BrowserBookmark>> ReadChromiumBookmarks(const fs::path& file) {
  std::error_code error;
  if (!fs::is_regular_file(file, error) || fs::file_size(file, error) > kLargestBookmarkFile) {
    return std::nullopt;
  }
  const std::optional<std::string> text = common::ReadWholeFile(file);
  if (!text) return std::nullopt;
  return ReadChromiumBookmarksText(*text);
}

std::vector<BrowserProfileBookmarks> LocalBrowserBookmarks::ReadAll(const std::atomic<bool>* stop) {
  const ProfileKind kinds[] = {
      {"Firefox", ".mozilla/firefox", "places.sqlite", true},
      {"Firefox", "snap/firefox/common/.mozilla/firefox", "places.sqlite", true},
      {"Chromium", ".config/chromium", "Bookmarks", false},
      {"Google Chrome", ".config/google-chrome", "Bookmarks", false},
      {"Brave", ".config/BraveSoftware/Brave-Browser", "Bookmarks", false},
      {"Vivaldi", ".config/vivaldi", "Bookmarks", false},
      {"Microsoft Edge", ".config/microsoft-edge", "Bookmarks", false},
  };
  // `kind` points into the `kinds` array, which must outlive this list.
  struct Found {
    const ProfileKind* kind;
    fs::path file;
  };
  std::vector<Found> found;
  for (const ProfileKind& kind : kinds) {
    std::error_code error;
    std::vector<fs::path> files;
    // A browser that is not installed has no such folder: the iterator sets `error` and the loop
    // does not run.
    for (fs::directory_iterator it(user_home_ / kind.folder, error), end; !error && it != end;
         it.increment(error)) {
      const fs::path file = it->path() / kind.file;
      std::error_code kind_error;
      if (fs::is_regular_file(file, kind_error)) files.push_back(file);
    }
    // Directory order is unspecified; sorting keeps the profiles in the same order from run to
    // run.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) found.push_back({&kind, file});
  }
  std::vector<BrowserProfileBookmarks> profiles;
  for (const Found& f : found) {
    // Compares label texts, not kinds, because two rows share "Firefox". One profile in each of
    // their folders gives 2, so both labels get their folder's name added.
    const long same = std::count_if(found.begin(), found.end(), [&](const Found& o) {
      return std::string(o.kind->label) == f.kind->label;
    });
    BrowserProfileBookmarks profile;
    profile.label = f.kind->label;
    if (same > 1)
      profile.label += " (" + common::Utf8ToCp932(f.file.parent_path().filename().string()) + ")";
    // Profiles read before the stop are still returned.
    if (stop != nullptr && stop->load()) break;
    std::optional<std::vector<BrowserBookmark>> bookmarks;
    try {
      bookmarks = f.kind->firefox ? ReadFirefoxPlaces(f.file, kPlacesReadLimit, stop)
                                  : ReadChromiumBookmarks(f.file);
    } catch (const std::exception& e) {
      // Whatever else goes wrong with one profile's file leaves it unreadable, not the rest.
      platform::WriteFailure(log_, "browser bookmarks", f.file.string() + ": " + e.what());
      bookmarks.reset();
    }
    // Tells a profile that was read but has no bookmarks from one that could not be read; both
    // have an empty list.
    profile.readable = bookmarks.has_value();
    if (bookmarks) profile.bookmarks = std::move(*bookmarks);
    profiles.push_back(std::move(profile));
  }
  return profiles;
}

}  // namespace platform
