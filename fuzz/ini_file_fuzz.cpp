// IniFile: a saved file reads as memory did, and saving what was read changes nothing more.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "common/file_io.h"
#include "common/ini_file.h"
#include "fuzz/fuzz_input.h"

namespace {

// One folder per run, on a memory file system when there is one (every save flushes),
// removed when the run ends.
class Folder {
 public:
  Folder() {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                     ? std::filesystem::path("/dev/shm")
                                     : std::filesystem::temp_directory_path();
    path_ = base / ("ini-fuzz-" + std::to_string(getpid()));
    std::filesystem::create_directories(path_);
  }
  ~Folder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const Folder folder;
  const std::filesystem::path path = folder.path() / "t.ini";
  const auto parts = fuzz::Parts(data, size, 4);
  // parts: section, key, value, then the file's text.
  fuzz::Check(common::WriteFileAtomic(path, parts[3]));
  common::IniFile ini(path);
  ini.ReadInteger(parts[0], parts[1], 7);
  ini.ReadSection(parts[0]);
  fuzz::Check(ini.Save());
  const std::string once = *common::ReadWholeFile(path);
  common::IniFile again(path);
  fuzz::Check(again.Save());
  fuzz::Check(*common::ReadWholeFile(path) == once);

  again.WriteString(parts[0], parts[1], parts[2]);
  const std::string in_memory = again.ReadString(parts[0], parts[1], "\x01");
  const int integer = again.ReadInteger(parts[0], parts[1], 7);
  fuzz::Check(again.Save());
  common::IniFile saved(path);
  fuzz::Check(saved.ReadString(parts[0], parts[1], "\x01") == in_memory);
  fuzz::Check(saved.ReadInteger(parts[0], parts[1], 7) == integer);
  return 0;
}
