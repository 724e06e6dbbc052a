// Internet-shortcut (.url) files: any bytes read without a fault, and a shortcut written for
// the address read reads back as that address without its line breaks (a lone CR may stand
// inside a value).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "browser/sources/internet_shortcut.h"
#include "fuzz/fuzz_input.h"

namespace {

void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                            ("internet_shortcut_fuzz." + std::to_string(getpid()));
  WriteFile(file, std::string_view(reinterpret_cast<const char*>(data), size));
  const std::optional<std::string> url = vorlane::ReadShortcutUrl(file);
  if (!url) return 0;
  std::string expected;
  for (const char c : *url) {
    if (c != '\r' && c != '\n') expected += c;
  }
  WriteFile(file, vorlane::ShortcutText(*url));
  const std::optional<std::string> again = vorlane::ReadShortcutUrl(file);
  fuzz::Check(again.has_value());
  fuzz::Check(*again == expected);
  return 0;
}
