#pragma once

#include <functional>

namespace zarn {

// What part of the main window model changed, for the Qt layer to mirror.
enum class ShellChange {
  kAll,             // everything (after start-up reads the settings)
  kCommands,        // enabled states
  kCaption,         // the window caption
  kStatusPanels,    // StatusBar1
  kKeywordBox,      // ComboBox2 items and text
  kAddressBox,      // ComboBox4 items and text
  kBrowserStatus,   // Edit16
  kDownloadFolder,  // Edit14
  kLabels,          // Label8, Label10, Label12
  kProgress,        // ProgressBar1
};

// Receives the changes; runs on the UI thread.
using ShellChangeListener = std::function<void(ShellChange)>;

}  // namespace zarn
