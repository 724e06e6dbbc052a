/*
 * Derives a service name from a program's path and cuts a text at its first line break.
 */
#include "common/handoff_names.h"

namespace common {

std::string HandoffServiceName(const std::filesystem::path& program) {
  const std::string name = program.filename().string();
  return name.substr(0, name.find('.'));
}

std::string_view FirstLine(std::string_view text) {
  return text.substr(0, text.find_first_of("\r\n"));
}

}  // namespace common
