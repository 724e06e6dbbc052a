#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace common {

// Reads a whole file; nullopt when it cannot be opened or read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

// Writes `bytes` to a temporary file beside `path`, flushes it and renames it into place, so
// a crash or a full disk never leaves a torn file. False (and the old file untouched) on any
// failure. Safe to call from any thread for different paths.
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes);

// A file-system path from internal CP932 text, and back (paths on disk are UTF-8).
std::filesystem::path PathFromCp932(std::string_view cp932);
std::string PathToCp932(const std::filesystem::path& path);

}  // namespace common
