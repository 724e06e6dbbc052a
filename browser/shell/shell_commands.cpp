/*
 * Binds four menu commands to lambdas, the last of which asks before it clears both histories.
 */
#include "browser/shell/shell_commands.h"

#include "browser/core/command_ids.h"
#include "common/sj.h"

namespace vorlane {

void AttachShellCommands(CommandTable& commands, ShellCommandTargets t) {
  // The captures take the address of the object behind each reference, not of the parameter `t`,
  // which ends with this call; the help address is copied for the same reason.
  commands.SetHandler(cmd::kClearUrlHistory, [box = &t.url_box] { box->Clear(); });
  commands.SetHandler(cmd::kClearKeywordHistory, [box = &t.keyword_box] { box->Clear(); });
  commands.SetHandler(cmd::kHelp, [nav = &t.navigator, url = t.help_url] { nav->UrlNav(url); });
  commands.SetHandler(
      cmd::kClearBrowsingHistory, [dialogs = &t.dialogs, engine = &t.engine, history = &t.history] {
        const platform::DialogAnswer answer =
            dialogs->Message(common::Sj("消去しますか"), platform::MessageKind::kInformation,
                             platform::DialogButtons::kYesNo);
        if (answer == platform::DialogAnswer::kNo) return;
        history->Clear();
        engine->ClearVisitedLinks();
      });
}

}  // namespace vorlane
