/*
 * Decides whether a crawl run may use the chosen download folder. PassRunStartChecks gets a
 * verdict from CheckDownloadFolder and, unless it is kNone, shows the text RefusalMessage has for
 * it. The existence check comes first, then the comparison with the program's own folders.
 */
#include "crawler/shell/run_start_check.h"

#include <filesystem>
#include <system_error>

#include "common/file_io.h"
#include "common/sj.h"

namespace zarn {

RunStartRefusal CheckDownloadFolder(const std::string& download_folder,
                                    const ProgramFolders& folders) {
  std::error_code ec;
  if (download_folder.empty() ||
      !std::filesystem::is_directory(common::PathFromCp932(download_folder), ec)) {
    return RunStartRefusal::kMissingFolder;
  }
  // Compared with their separators, so that a folder typed without one is still recognised.
  const std::string folder = common::WithTrailingSeparator(download_folder);
  // "/opt/z" becomes "/opt/z/" and so equals the program folder. Down/ passes, although it lies
  // inside the home.
  if (folder == folders.program) return RunStartRefusal::kProgramFolder;
  if (folder == folders.maindata || folder == folders.searchdata || folder == folders.dictionary) {
    return RunStartRefusal::kSystemFolder;
  }
  return RunStartRefusal::kNone;
}

std::string RefusalMessage(RunStartRefusal refusal) {
  switch (refusal) {
    case RunStartRefusal::kNone:
      return {};
    case RunStartRefusal::kMissingFolder:
      return common::Sj("DL先フォルダが存在しません");
    case RunStartRefusal::kProgramFolder:
      return common::Sj("zarnrootフォルダをDL先フォルダにすることは出来ません");
    case RunStartRefusal::kSystemFolder:
      return common::Sj("システムフォルダをDL先フォルダにすることは出来ません");
  }
  return {};
}

bool PassRunStartChecks(const std::string& download_folder, const ProgramFolders& folders,
                        platform::Dialogs& dialogs) {
  const RunStartRefusal refusal = CheckDownloadFolder(download_folder, folders);
  if (refusal == RunStartRefusal::kNone) return true;
  dialogs.Message(RefusalMessage(refusal), platform::MessageKind::kInformation,
                  platform::DialogButtons::kOk);
  return false;
}

}  // namespace zarn
