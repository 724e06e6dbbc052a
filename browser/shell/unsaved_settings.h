#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "platform/dialogs.h"

namespace vorlane {

// The one message naming the settings files that could not be written (CP932).
std::string UnsavedSettingsText(const std::vector<std::filesystem::path>& failed);

// Says once which settings files `Ini_W` could not write; nothing when all were written. With
// a window, in a message box (`window_dialogs`); without one (nullptr), as UTF-8 lines on
// `err`. UI thread only.
void ReportUnsavedSettings(const std::vector<std::filesystem::path>& failed,
                           platform::Dialogs* window_dialogs, std::ostream& err);

}  // namespace vorlane
