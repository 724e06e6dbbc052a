#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// Where the hand-off sockets live: a folder only its user can enter.
//
// The folder is "vorlane-handoff" in $XDG_RUNTIME_DIR when that names an absolute folder, else
// "/tmp/vorlane-handoff-<uid>". PrepareHandoffFolder makes it with mode 0700 when it is
// missing, narrows a folder of ours that others may enter to 0700, and refuses (nullopt) a
// link, a file, or a folder that another user owns. Any thread.
std::optional<std::filesystem::path> HandoffFolder();
// Where HandoffFolder looks, whether or not the folder can be used.
std::filesystem::path HandoffFolderLocation();
std::optional<std::filesystem::path> PrepareHandoffFolder(const std::filesystem::path& folder);

// The socket and the lock file of a service in `folder`; nullopt for a service name that is
// empty, holds a "/" or is too long for a socket address.
std::optional<std::filesystem::path> HandoffSocketPath(const std::filesystem::path& folder,
                                                       const std::string& service);
std::filesystem::path HandoffLockPath(const std::filesystem::path& socket);

}  // namespace platform
