#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "browser/core/history_box_model.h"
#include "browser/core/page_navigator.h"
#include "browser/harvest/folder_walk.h"
#include "browser/harvest/harvest_settings.h"
#include "browser/lists/list_model.h"
#include "browser/lists/navigation/list_navigation.h"
#include "browser/lists/top_list_fill.h"
#include "platform/background_task.h"
#include "platform/dialogs.h"
#include "platform/ui_thread.h"

namespace vorlane {

// The local-file list: the folder or file choice (`ListLocalFiles`) and the walk of a folder
// into the Top list (`ListFolderFiles`), on a worker below normal priority (`TSearch1`) that adds
// its rows through synchronised calls in walk order, and the end step (`WalkFinished` for the
// walk). Up and down a folder level reach it as a folder to list. UI thread only; what it is given
// is borrowed and outlives it.
class LocalFileList : public ListWalkObserver {
 public:
  struct Parts {
    ListModel& top;
    TopListFill& fill;
    ListNavigation& navigation;
    PageNavigator& pages;
    HistoryBoxModel& url_box;   // ComboBox1
    HarvestSettings& settings;  // the file types and the start folder
    platform::Dialogs& dialogs;
    platform::UiThread& ui;
    platform::BackgroundTasks& list_work;
    std::filesystem::path home;
  };
  explicit LocalFileList(Parts parts);

  void ListLocalFiles();
  // Walks `folder` (ending in "/") into the Top list.
  void ListFolderFiles(const std::string& folder);
  void FolderToList(const std::string& folder) override { ListFolderFiles(folder); }

 private:
  // Appends the rows a walk found (`AddFileRow`).
  void AddFileRows(const std::vector<FoundEntry>& rows);
  // The end of a walk that was not stopped: the list's menu and the first row selected.
  void WalkFinished();

  Parts p_;
};

}  // namespace vorlane
