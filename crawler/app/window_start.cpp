/*
 * Swaps the running program for zarn-window, found beside the executable through /proc/self/exe.
 */
#include "crawler/app/window_start.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace zarn {

int StartWindow(char** argv) {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  const std::filesystem::path window = self.parent_path() / "zarn-window";
  if (!ec) ::execv(window.c_str(), argv);
  // Reached only on failure: ec explains an unreadable link, errno a failed execv.
  std::fprintf(stderr, "zarn: ウィンドウのプログラム %s を起動できません: %s\n", window.c_str(),
               std::strerror(ec ? ec.value() : errno));
  return 1;
}

}  // namespace zarn
