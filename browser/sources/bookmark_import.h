#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "browser/core/command_table.h"
#include "browser/pages/page_status_bar.h"
#include "platform/background_task.h"
#include "platform/browser_bookmarks.h"
#include "platform/ui_thread.h"

namespace vorlane {

// What an import did.
struct ImportCount {
  int added = 0;       // shortcut files written
  int kept = 0;        // files that were there already and stayed as they were
  int unreadable = 0;  // profiles whose bookmarks could not be read
  int profiles = 0;    // profiles found
  std::vector<std::string> unreadable_labels{};  // their labels, in the order found
  bool operator==(const ImportCount&) const = default;
};

// Copies the bookmarks of other browsers' profiles into the favourites folder as Internet
// shortcuts: one folder per profile (its label), the bookmark's folders below it, the title as
// the file name (all cleaned into names the folder can hold). Only web and file addresses are
// taken; an existing file is never overwritten. Any thread; writes files only.
ImportCount ImportBookmarks(const std::vector<platform::BrowserProfileBookmarks>& profiles,
                            const std::filesystem::path& favourites);

// The status-bar text that reports an import (CP932), naming the profiles it could not read.
std::string ImportReport(const ImportCount& count);

// The command "ブックマーク取り込み" of the settings menu: imports the bookmarks of the other
// browsers found under the user's home on a worker (a profile's database may take long, or be
// crafted never to end: its read is bounded) and says in the status bar what it did. The
// command is disabled while an import runs; shutdown stops it. UI thread only; what it is
// given is borrowed and outlives it.
class BookmarkImport {
 public:
  struct Parts {
    CommandTable& commands;
    PageStatusBar& status;  // the bar's panels, repainted as they change
    platform::BrowserBookmarks& bookmarks;
    std::filesystem::path favourites;
    platform::UiThread& ui;
    platform::BackgroundTasks& tasks;
  };
  // Attaches the command's handler.
  explicit BookmarkImport(Parts parts);

  void Execute();

 private:
  Parts p_;
};

}  // namespace vorlane
