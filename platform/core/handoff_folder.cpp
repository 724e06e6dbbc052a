#include "platform/core/handoff_folder.h"

#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace platform {

std::filesystem::path HandoffFolderLocation() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime != nullptr && std::filesystem::path(runtime).is_absolute()) {
    return std::filesystem::path(runtime) / "vorlane-handoff";
  }
  return "/tmp/vorlane-handoff-" + std::to_string(::getuid());
}

std::optional<std::filesystem::path> HandoffFolder() {
  return PrepareHandoffFolder(HandoffFolderLocation());
}

std::optional<std::filesystem::path> PrepareHandoffFolder(const std::filesystem::path& folder) {
  // An entry that already exists is no failure yet; the checks below decide whether it can be
  // used.
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return std::nullopt;
  struct stat info {};
  // lstat: a link planted in a shared folder is never followed.
  if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return std::nullopt;
  if (info.st_uid != ::getuid()) return std::nullopt;
  // Mode 0755 leaves 055 under this mask, so the folder is narrowed.
  if ((info.st_mode & 077) != 0 && ::chmod(folder.c_str(), 0700) != 0) return std::nullopt;
  return folder;
}

std::optional<std::filesystem::path> HandoffSocketPath(const std::filesystem::path& folder,
                                                       const std::string& service) {
  if (service.empty() || service.find('/') != std::string::npos || service == "..") {
    return std::nullopt;
  }
  std::filesystem::path socket = folder / service;
  // The address also needs room for a closing zero byte, so a path that exactly fills sun_path is
  // refused.
  if (socket.native().size() >= sizeof(sockaddr_un::sun_path)) return std::nullopt;
  return socket;
}

std::filesystem::path HandoffLockPath(const std::filesystem::path& socket) {
  return socket.native() + ".lock";
}

}  // namespace platform
