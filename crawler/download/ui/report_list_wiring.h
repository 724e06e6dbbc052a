#pragma once

#include "crawler/download/download_list_commands.h"
#include "crawler/download/resume_commands.h"
#include "crawler/download/ui/report_list_view.h"

namespace zarn {

// The events of the two list views forwarded to their commands: column clicks sort either
// list (shared direction flags), a double-click on the download list opens the row's URL, and
// the resume list's pop-up menu PopupMenu2 ("上へ", "下へ", "ダウンロード", "プラウザでDL",
// "消去") acts on the selected row. Handler errors are discarded. UI thread only; the views
// and commands are not owned, and the commands must outlive the views.
void BindDownloadListView(ReportListView* view, DownloadListCommands& commands);
void BindResumeListView(ReportListView* view, ResumeCommands& resume,
                        DownloadListCommands& commands);

}  // namespace zarn
