#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace common {

// Reads a whole file; nullopt when it cannot be opened or read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

// Who may read a file the programs write.
enum class FileAccess {
  kUsual,      // the usual mode of a new file: 0666 less the process umask
  kOwnerOnly,  // 0600: files that hold a password
};

// Writes `bytes` to a temporary file beside `path`, flushes it and renames it into place, so
// a crash or a full disk never leaves a torn file. The temporary file is created with its final
// mode, so a kOwnerOnly file is never readable by others, not even before the rename; the
// process umask is never changed. False (and the old file untouched) on any failure. Safe to
// call from any thread, also at the same time as other threads create files.
[[nodiscard]] bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes,
                                   FileAccess access = FileAccess::kUsual);

// The bytes one name on disk may hold.
inline constexpr std::size_t kMaxNameBytes = 255;

// CP932 text cut on whole characters so that its spelling on disk (UTF-8) is at most
// `max_bytes` long.
std::string FitNameBytes(std::string_view cp932, std::size_t max_bytes);

// `folder` ending in one "/", so that a name appended to it lands inside it (a folder typed or
// stored without its separator). Empty stays empty. CP932 or UTF-8 text; pure.
std::string WithTrailingSeparator(std::string_view folder);

// A file-system path from internal CP932 text, and back (paths on disk are UTF-8).
std::filesystem::path PathFromCp932(std::string_view cp932);
std::string PathToCp932(const std::filesystem::path& path);

}  // namespace common
