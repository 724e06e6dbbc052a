#pragma once

#include <string>

#include "platform/dialogs.h"

namespace zarn {

// The heroine's name before a run: asked with the input box "名前入力" / "お名前は？" (default
// "リセ") while it is empty, and "リセ" when it stays empty. CP932. UI thread.
void AskUserName(std::string& name, platform::Dialogs& dialogs);

}  // namespace zarn
