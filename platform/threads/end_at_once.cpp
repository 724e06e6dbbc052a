/*
 * Names the unfinished workers on `err` and ends the process without destructors or exit handlers,
 * which is why both kinds of output are flushed first.
 */
#include <cstdio>
#include <cstdlib>
#include <ostream>

#include "platform/background_task.h"

namespace platform {

void EndAtOnceIfWorkersLeft(const char* program, const std::vector<std::string>& left,
                            int exit_code, std::ostream& err) {
  if (left.empty()) return;
  for (const std::string& name : left) {
    err << program << ": 終了を待たずに閉じた処理: " << name << '\n';
  }
  err.flush();
  std::fflush(nullptr);
  std::_Exit(exit_code);
}

}  // namespace platform
