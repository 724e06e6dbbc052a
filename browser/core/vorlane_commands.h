#pragma once

#include <vector>

#include "browser/core/command_table.h"

namespace vorlane {

// The main window's commands in the order of the action manager (the order decides which of
// two actions sharing a shortcut takes it), then the lists' popup-menu items, then the panel
// controls the list rules enable. Every one carries its state at start. Pure.
std::vector<Command> VorlaneCommands();

}  // namespace vorlane
