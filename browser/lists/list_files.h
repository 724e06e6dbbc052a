#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "browser/core/history_box_model.h"
#include "browser/core/status_panel_text.h"
#include "browser/lists/navigation/list_navigation_host.h"
#include "browser/lists/top_list_fill.h"
#include "browser/lists/url_lists.h"
#include "common/date_time.h"
#include "common/liveness.h"
#include "platform/dialogs.h"
#include "platform/ui_thread.h"

namespace vorlane {

// The search-engine link list, opened by `Action26` and kept out of the list-file history.
inline constexpr const char* kSearchEngineListFile = "Vn_sh.csv";
// The folder of the quick saves.
inline constexpr const char* kQuickSaveFolder = "Listdata";

// Opening and saving list files: `ListFileOpen` (from `Action1`, the list-file box
// `ComboBox4`, `Action26`, a dropped or command-line list file), saving the three lists
// (`Action2`-`Action4`) and the quick save of the Top list (`LsButton`, Ctrl+F2). Files named
// without a folder resolve against the working directory; every file is written whole and
// renamed into place. A list file that cannot be read ends the command silently; a save that
// cannot be written says so in the status bar. UI thread only; everything given to it is
// borrowed and outlives it.
class ListFiles {
 public:
  struct Parts {
    UrlLists& lists;
    TopListFill& fill;
    HistoryBoxModel& list_file_box;  // ComboBox4
    platform::Dialogs& dialogs;
    platform::UiThread& ui;
    StatusPanelText& status;  // where a failed save is said
    std::filesystem::path working_dir;
    std::function<void()> write_settings;     // `WriteSettings`
    std::function<common::DateTime()> now{};  // the clock of the quick-save names
  };
  explicit ListFiles(Parts parts);

  // Replaces the Top list by the rows of a list file (CP932 path). Nothing happens when the
  // path is empty or names no file.
  void ListFileOpen(const std::string& path);
  void ChooseAndOpenList();     // リストを開く
  void OpenListFromBox();       // an entry of the list-file box chosen
  void OpenSearchEngineList();  // サーチエンジン
  // `Action2` (Top), `Action3` (Mid), `Action4` (Btm): the list saved where the user says.
  void SaveList(ListId list);
  // `LsButton`: the Top list saved into "Listdata" under a name of its own.
  void QuickSaveTop();

  // The quick-save name of a list whose first title is `first_title`: "L_" + the cleaned
  // title + ".csv", or "VN" + date and time + ".csv" when that leaves nothing or "-". The
  // title is cut (whole characters) so that the name fits one file-system name.
  static std::string QuickSaveName(std::string_view first_title, common::DateTime now);

  // Attaches the handlers of Action1-Action4, Action26 and LsButton to the table.
  void AttachCommands(CommandTable& commands);

 private:
  std::filesystem::path Resolve(const std::string& path) const;
  // The list's lines in list order, letting pending UI events run after each row; false when
  // those events destroyed this object.
  bool BuildText(ListId list, std::string& text);
  void SaveFailed(const std::string& path);
  ListModel& List(ListId list);

  Parts p_;
  common::Liveness liveness_;
};

}  // namespace vorlane
