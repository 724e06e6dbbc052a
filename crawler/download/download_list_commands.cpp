/*
 * Trims ended rows from the download list and hands a row's URL to the system shell.
 */
#include "crawler/download/download_list_commands.h"

#include "common/codeset.h"
#include "common/sj.h"
#include "crawler/download/download_file.h"
#include "platform/open_outside.h"

namespace zarn {

void DropEndedRowsBeyond(ReportList& downloads, std::size_t limit) {
  if (downloads.size() <= limit) return;
  const std::string& running = common::Sj(kStateRunning);
  // With a limit of 100, 101 rows of which 3 run shrink to 3, not to 100.
  downloads.RemoveIf([&](const ReportRow& row) { return row.cells[kDlState] != running; });
}

void DownloadListCommands::LimitRows() {
  const int limit = window_.settings().download_list_rows;
  // A negative setting means no limit; cast to size_t it would be a huge one.
  if (limit >= 0) DropEndedRowsBeyond(downloads_, static_cast<std::size_t>(limit));
}

void DownloadListCommands::OpenUrl(std::optional<std::size_t> row) {
  if (!row || *row >= downloads_.size()) return;
  platform::OpenOutside(shell_, dialogs_, common::Cp932ToUtf8(downloads_.row(*row).cells[kDlUrl]));
}

}  // namespace zarn
