#pragma once

#include <string>

#include "browser/core/command_table.h"
#include "browser/core/history_box_model.h"
#include "browser/core/page_navigator.h"
#include "browser/shell/web_engine_controls.h"
#include "platform/dialogs.h"
#include "platform/history_store.h"

namespace vorlane {

// What the commands of the 設定 and ヘルプ menus act on.
struct ShellCommandTargets {
  platform::Dialogs& dialogs;
  WebEngineControls& engine;
  platform::HistoryStore& history;  // the browsing history the program keeps
  PageNavigator& navigator;
  HistoryBoxModel& url_box;      // ComboBox1
  HistoryBoxModel& keyword_box;  // ComboBox3
  std::string help_url{};        // the local help page (file:// address)
};

// Attaches the handlers of `Action12` "URL履歴消去", `Action13` "キーワード履歴消去",
// `Action14` "ヘルプ" and `Action33` "履歴削除" (the program's history and the engine's visited
// links) to the table. The targets must outlive the
// table's use. UI thread only.
void AttachShellCommands(CommandTable& commands, ShellCommandTargets targets);

}  // namespace vorlane
