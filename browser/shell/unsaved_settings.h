#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "platform/dialogs.h"

namespace vorlane {

// The one message naming the settings files that could not be written (CP932).
std::string UnsavedSettingsText(const std::vector<std::filesystem::path>& failed);

// Says once which settings files `WriteSettings` could not write; nothing when all were written.
// With a window, in a message box (`window_dialogs`); without one (nullptr), as UTF-8 lines on
// `err`. UI thread only.
// Whether files can be written into `folder` (tried with a file made and removed again).
bool FolderWritable(const std::filesystem::path& folder);
// Tells at start, in a message box and on `err`, that nothing can be kept in the home.
void ReportUnwritableHome(const std::filesystem::path& home, platform::Dialogs& dialogs,
                          std::ostream& err);

void ReportUnsavedSettings(const std::vector<std::filesystem::path>& failed,
                           platform::Dialogs* window_dialogs, std::ostream& err);

}  // namespace vorlane
