#pragma once

#include <filesystem>
#include <string_view>

namespace platform {

// A new folder of its own (owner-only, as mkdtemp makes it) inside `parent`, removed with what
// it holds when the object goes. path() is empty when it could not be made.
class ScratchFolder {
 public:
  ScratchFolder(const std::filesystem::path& parent, std::string_view prefix);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace platform
