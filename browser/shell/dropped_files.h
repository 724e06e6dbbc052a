#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "browser/lists/list_files.h"
#include "browser/lists/top_list_fill.h"
#include "browser/lists/top_row.h"
#include "platform/failure_log.h"

namespace vorlane {

// One thing dropped on the main window: a local file by its full path, or a web address (a
// link dragged from a browser). CP932.
struct DroppedItem {
  std::string name;
  bool web_address = false;
};

// The Top-list row of a dropped file that is not a list file. A name holding the URL marker
// "http;``" (letter case ignored) is a file named after a URL: its title is the file name
// before the marker without "_", its URL the text from the marker to the first "-" after it
// with "`" as "/", ";" as ":" and "'" as "-" (empty without such a "-"). Any other file is a
// row whose URL and title are its path. Pure.
TopRow DroppedFileRow(std::string_view path);

// `WMDropFiles`: what was dropped becomes a new Top list, in the order given. A list file
// (".csv") is opened instead and ends the drop, the items after it ignored; a failure ends the
// drop with the rows added so far. A list file named on the command line opens the same way.
// UI thread only; borrows the fill and the list files, which outlive it.
class DroppedFiles {
 public:
  // A drop that fails is written to `log` (standard error when null).
  DroppedFiles(TopListFill& fill, ListFiles& files, platform::FailureLog* log = nullptr)
      : fill_(fill), files_(files), log_(log) {}

  void WMDropFiles(const std::vector<DroppedItem>& items);
  // Whether a command-line argument is a list file, to be opened as a dropped one.
  static bool IsListFile(std::string_view name);

 private:
  TopListFill& fill_;
  ListFiles& files_;
  platform::FailureLog* log_;
};

}  // namespace vorlane
