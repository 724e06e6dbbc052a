#pragma once

#include <string>

#include "crawler/shell/program_folders.h"
#include "platform/dialogs.h"

namespace zarn {

enum class RunStartRefusal {
  kNone,           // the run may start
  kMissingFolder,  // "DL先フォルダが存在しません"
  kProgramFolder,  // "zarnrootフォルダをDL先フォルダにすることは出来ません"
  kSystemFolder,  // "システムフォルダをDL先フォルダにすることは出来ません"
};

// The download-folder checks that open every crawl run. `download_folder` is Edit14's text
// (CP932); it must name an existing folder and, compared as text and case-sensitively, must
// not be the program folder or one of its data folders. Any thread.
RunStartRefusal CheckDownloadFolder(const std::string& download_folder,
                                    const ProgramFolders& folders);

// The message of a refusal (CP932); empty for kNone.
std::string RefusalMessage(RunStartRefusal refusal);

// Runs the checks and shows the refusal, if any, in an information box with OK. True when
// the run may start. UI thread (it may show a dialog).
bool PassRunStartChecks(const std::string& download_folder, const ProgramFolders& folders,
                        platform::Dialogs& dialogs);

}  // namespace zarn
