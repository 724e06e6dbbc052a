/*
 * Fills in a missing name by asking for it.
 */
#include "crawler/crawl/user_name.h"

#include "common/sj.h"

namespace zarn {

void AskUserName(std::string& name, platform::Dialogs& dialogs) {
  if (name.empty()) {
    auto answer =
        dialogs.InputText(common::Sj("名前入力"), common::Sj("お名前は？"), common::Sj("リセ"));
    if (answer) name = *answer;
  }
  // Still empty here when the box gave no answer or an empty text.
  if (name.empty()) name = common::Sj("リセ");
}

}  // namespace zarn
