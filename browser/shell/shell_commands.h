#pragma once

#include <functional>
#include <string>

#include "browser/core/command_table.h"
#include "browser/core/page_navigator.h"
#include "browser/shell/web_engine_controls.h"
#include "platform/dialogs.h"

namespace vorlane {

// What the commands of the 設定 and ヘルプ menus act on. The window-side ones are
// std::functions the main window supplies; an empty one makes its command do nothing.
struct ShellCommandTargets {
  platform::Dialogs& dialogs;
  WebEngineControls& engine;
  PageNavigator& navigator;
  std::string help_url{};                        // the local help page (file:// address)
  std::function<void()> show_settings{};         // Action10: the settings dialog, when it exists
  std::function<void()> show_bar_customize{};    // Action16
  std::function<void()> show_engine_settings{};  // Action11
  std::function<void()> clear_url_box{};         // Action12
  std::function<void()> clear_keyword_box{};     // Action13
  std::function<void()> show_about{};            // Action15
};

// Attaches the handlers of `Action10` to `Action16` and `Action33` to the table. The targets
// must outlive the table's use. UI thread only.
void AttachShellCommands(CommandTable& commands, ShellCommandTargets targets);

}  // namespace vorlane
