#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace zarn {

// What becomes of a settings file that exists but cannot be read.

// Moves `file` aside to "<name>.broken-<yyyymmdd-hhnnss>" (with "-2", "-3"… when that name is
// taken), so that the settings of this run can be written in its place. The new path, or
// nullopt when it could not be moved.
std::optional<std::filesystem::path> MoveBrokenFileAside(const std::filesystem::path& file,
                                                         const std::string& stamp);

// The texts shown to the user (CP932).
// A settings file that could not be read, moved to `moved_to` (nullopt: it could not be moved).
std::string BrokenSettingsMessage(const std::filesystem::path& file,
                                  const std::optional<std::filesystem::path>& moved_to);
// Settings files that could not be written: the changes kept in them are lost.
std::string UnwrittenSettingsMessage(const std::vector<std::filesystem::path>& files);
// The power-off refused because the settings could not be written first.
std::string PowerOffRefusedMessage(const std::filesystem::path& file);

}  // namespace zarn
