#include "browser/shell/shell_commands.h"

#include <memory>

#include "browser/core/command_ids.h"
#include "common/sj.h"

namespace vorlane {

void AttachShellCommands(CommandTable& commands, ShellCommandTargets targets) {
  auto t = std::make_shared<ShellCommandTargets>(std::move(targets));
  auto call = [](const std::function<void()>& fn) {
    return [fn] {
      if (fn) fn();
    };
  };
  commands.SetHandler(cmd::kSettings, call(t->show_settings));
  commands.SetHandler(cmd::kCustomizeBars, call(t->show_bar_customize));
  commands.SetHandler(cmd::kEngineSettings, call(t->show_engine_settings));
  commands.SetHandler(cmd::kClearUrlHistory, call(t->clear_url_box));
  commands.SetHandler(cmd::kClearKeywordHistory, call(t->clear_keyword_box));
  commands.SetHandler(cmd::kAbout, call(t->show_about));
  commands.SetHandler(cmd::kHelp, [t] { t->navigator.UrlNav(t->help_url); });
  commands.SetHandler(cmd::kClearBrowsingHistory, [t] {
    const platform::DialogAnswer answer =
        t->dialogs.Message(common::Sj("消去しますか"), platform::MessageKind::kInformation,
                           platform::DialogButtons::kYesNo);
    if (answer != platform::DialogAnswer::kNo) t->engine.ClearVisitedLinks();
  });
}

}  // namespace vorlane
