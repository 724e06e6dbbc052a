#include "browser/shell/shell_commands.h"

#include <memory>

#include "common/sj.h"

namespace vorlane {

void AttachShellCommands(CommandTable& commands, ShellCommandTargets targets) {
  auto t = std::make_shared<ShellCommandTargets>(std::move(targets));
  auto call = [](const std::function<void()>& fn) {
    return [fn] {
      if (fn) fn();
    };
  };
  commands.SetHandler("Action10", call(t->show_settings));
  commands.SetHandler("Action16", call(t->show_bar_customize));
  commands.SetHandler("Action11", call(t->show_engine_settings));
  commands.SetHandler("Action12", call(t->clear_url_box));
  commands.SetHandler("Action13", call(t->clear_keyword_box));
  commands.SetHandler("Action15", call(t->show_about));
  commands.SetHandler("Action14", [t] { t->navigator.UrlNav(t->help_url); });
  commands.SetHandler("Action33", [t] {
    const platform::DialogAnswer answer =
        t->dialogs.Message(common::Sj("消去しますか"), platform::MessageKind::kInformation,
                           platform::DialogButtons::kYesNo);
    if (answer != platform::DialogAnswer::kNo) t->engine.ClearVisitedLinks();
  });
}

}  // namespace vorlane
