#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "browser/lists/keep_going_flags.h"
#include "browser/lists/navigation/list_navigation_host.h"
#include "browser/lists/navigation/list_walk_events.h"
#include "browser/lists/top_list_fill.h"
#include "common/liveness.h"
#include "platform/dialogs.h"
#include "platform/failure_log.h"
#include "platform/ui_thread.h"

namespace vorlane {

// Where a new bookmark goes: its name (without ".url") and the subfolder of the favourites
// folder ("" for the folder itself, "/" between levels). CP932.
struct FavouriteChoice {
  std::string name;
  std::string subfolder;
};

// The add-favourite dialog: asks for the name (prefilled) and the subfolder, offering the
// existing subfolders. UI thread only.
class FavouritePrompt {
 public:
  virtual ~FavouritePrompt() = default;
  // nullopt when cancelled.
  virtual std::optional<FavouriteChoice> Ask(const std::string& name,
                                             const std::vector<std::string>& subfolders) = 0;
};

// Every bookmark file below `folder` (ending in the separator): files whose name contains
// ".url" (case-sensitive) and the contents of subfolders whose name holds no ".", in the order
// the file system lists them, a subfolder's contents where it is met. A folder reached again
// through a symbolic link is not walked twice. A folder that cannot be read adds nothing.
std::vector<std::filesystem::path> EnumFiles(const std::filesystem::path& folder);

// The favourites as a Top list (`ListFavourites`), the visit records of the favourites opened
// from it (`RecordFavouriteVisit`, in the folder "Fvdata" of the home) and a new bookmark for the
// page shown (`AddBookmark`). UI thread only; what it is given is borrowed and outlives it.
class FavouritesList : public ListWalkObserver {
 public:
  struct Parts {
    TopListFill& fill;
    KeepGoingFlags& flags;
    ListNavigationHost& host;
    platform::UiThread& ui;
    platform::Dialogs& dialogs;
    FavouritePrompt& prompt;
    std::filesystem::path favourites;             // the bookmarks' folder
    std::filesystem::path home;                   // the program folder, which holds "Fvdata"
    platform::FailureLog* failure_log = nullptr;  // a record not written; null: stderr
  };
  explicit FavouritesList(Parts parts);

  void ListFavourites();
  // Records one visit of the favourite shown as `display_name` in the Top list.
  void RecordFavouriteVisit(const std::string& display_name);
  void FavouriteOpened(const std::string& file_name) override { RecordFavouriteVisit(file_name); }

  // Asks where to keep a bookmark of `url` titled `title` and writes it; false when nothing
  // was written (cancelled, refused or failed).
  bool AddBookmark(const std::string& url, const std::string& title);

  // The folder of the visit records.
  std::filesystem::path VisitFolder() const { return p_.home / "Fvdata"; }

 private:
  std::vector<std::string> Subfolders() const;

  Parts p_;
  common::Liveness liveness_;
};

}  // namespace vorlane
