#pragma once

#include <string>

#include "common/codeset.h"
#include "common/outside_address.h"
#include "platform/dialogs.h"
#include "platform/failure_log.h"
#include "platform/shell.h"

namespace platform {

// Hands an address from outside to the desktop's opener by the one rule both programs keep
// (common::HowToOpenOutside): http, https and ftp open, mailto goes to the mail program, any
// other scheme only after the user said yes to a question naming it, and an address without a
// scheme never, which is written to `log` (standard error when null). True when it was handed
// on. UI thread, as the shell and dialogs are.
inline bool OpenOutside(Shell& shell, Dialogs& dialogs, const std::string& url_utf8,
                        FailureLog* log = nullptr) {
  switch (common::HowToOpenOutside(url_utf8)) {
    case common::OutsideOpening::kOpen:
    case common::OutsideOpening::kMailProgram:
      return shell.OpenUrl(url_utf8);
    case common::OutsideOpening::kAsk:
      if (dialogs.Message(common::AskToOpenOutsideText(common::Utf8ToCp932(url_utf8)),
                          MessageKind::kConfirmation,
                          DialogButtons::kYesNo) != DialogAnswer::kYes) {
        return false;
      }
      return shell.OpenUrl(url_utf8);
    case common::OutsideOpening::kRefuse:
      break;
  }
  WriteFailure(log, "open outside",
               "an address without a scheme of its own is not opened: " + url_utf8);
  return false;
}

}  // namespace platform
