#pragma once

#include <filesystem>

#include "browser/core/command_table.h"
#include "browser/lists/navigation/list_navigation_host.h"
#include "browser/lists/top_list_fill.h"
#include "browser/lists/url_lists.h"
#include "common/liveness.h"
#include "platform/dialogs.h"
#include "platform/ui_thread.h"

namespace vorlane {

// Rows moved from the Mid and Btm lists into the Top list (`Mid1`/`op2`, `Btm1`/`MenuItem2`
// replace it, `op3`/`MenuItem3` extend it, `op1`/`MenuItem1` append the selected row; each
// ends with `EndList`), clearing the Top list (`N3`) and deleting a Top-list row with the
// file it stands for (`N4`). `op1` and `MenuItem1` follow the selection of their list. UI
// thread only; everything given to it is borrowed and outlives it.
class ListTransfers : public ListObserver {
 public:
  struct Parts {
    UrlLists& lists;
    TopListFill& fill;
    CommandTable& commands;
    platform::Dialogs& dialogs;
    platform::UiThread& ui;
    ListNavigationHost& window;
    std::filesystem::path favorites;    // the favourites folder
    std::filesystem::path working_dir;  // where paths named without a folder resolve
  };
  explicit ListTransfers(Parts parts);
  ~ListTransfers() override;
  ListTransfers(const ListTransfers&) = delete;
  ListTransfers& operator=(const ListTransfers&) = delete;

  // All rows of the Mid or Btm list into the Top list, replacing or extending it.
  void MoveAll(ListId from, bool replace);
  // The selected row of the Mid or Btm list appended to the Top list.
  void MoveSelected(ListId from);
  void ClearTopList();      // リストをクリア
  void DeleteFocusedRow();  // 項目を削除

  // Attaches the handlers of the eight move commands, N3 and N4.
  void AttachCommands();

 private:
  void SelectionChanged() override;
  void AppendRowOf(const ListModel& list, ListId from, std::size_t row);
  // Asks before a file goes; true when it was deleted.
  bool ConfirmAndDelete(const std::filesystem::path& file);
  void RemoveTopRow(std::size_t row);
  std::filesystem::path Resolve(const std::string& path) const;

  Parts p_;
  common::Liveness liveness_;
};

}  // namespace vorlane
