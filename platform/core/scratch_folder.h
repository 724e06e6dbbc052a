#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace platform {

// A new folder of its own (owner-only, as mkdtemp makes it) inside `parent`, removed with what
// it holds when the object goes.
class ScratchFolder {
 public:
  ScratchFolder(const std::filesystem::path& parent, std::string_view prefix);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  // Copies the SQLite database `file` into the folder under its own name, with its side file
  // (the name + `side_suffix`: "-wal" or "-journal") when there is one, so that the copy reads
  // as the database would. The copy's path; nullopt when the folder or the copy could not be made.
  std::optional<std::filesystem::path> CopyDatabase(const std::filesystem::path& file,
                                                    std::string_view side_suffix) const;

 private:
  std::filesystem::path path_;  // empty when the folder could not be made
};

}  // namespace platform
