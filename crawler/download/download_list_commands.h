#pragma once

#include <cstddef>
#include <optional>

#include "crawler/download/report_list.h"
#include "crawler/download/report_sorting.h"
#include "crawler/shell/main_window_model.h"
#include "crawler/shell/shell_seams.h"
#include "platform/dialogs.h"
#include "platform/shell.h"

namespace zarn {

// Beyond `limit` rows every row of the download list that is not "実行" goes, in one change;
// running rows stay, so the list may stay above the limit while many transfers run.
void DropEndedRowsBeyond(ReportList& downloads, std::size_t limit);

// The download list's own commands: the row limit of Timer1, the double-click and the column
// sorts of both lists (their direction flags shared). The window's download-list seam. None of
// the parts is owned. Main thread only.
class DownloadListCommands : public DownloadListSeam {
 public:
  DownloadListCommands(DownloadList& downloads, ResumeList& resume, MainWindowModel& window,
                       platform::Shell& shell, platform::Dialogs& dialogs)
      : downloads_(downloads), resume_(resume), window_(window), shell_(shell), dialogs_(dialogs) {}

  // DropEndedRowsBeyond "ダウンリストの最大表示行".
  void LimitRows() override;
  // The system shell opens the URL of the row (not the downloaded file), by the rule for
  // addresses from outside: another program's scheme only when the user says so.
  void OpenUrl(std::optional<std::size_t> row);
  void SortDownloads(int column) { sorting_.SortByColumn(downloads_, column); }
  void SortResume(int column) { sorting_.SortByColumn(resume_, column); }

 private:
  DownloadList& downloads_;
  ResumeList& resume_;
  MainWindowModel& window_;
  platform::Shell& shell_;
  platform::Dialogs& dialogs_;
  ReportSorting sorting_;
};

}  // namespace zarn
