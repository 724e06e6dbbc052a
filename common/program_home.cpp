#include "common/program_home.h"

#include <cctype>

namespace common {

std::filesystem::path ResolveHome(const HomeRules& rules, const HomeInputs& inputs) {
  auto absolute = [](const std::filesystem::path& p) {
    std::error_code ec;
    auto abs = std::filesystem::absolute(p, ec);
    // On failure the path is kept as given, only normalized, so it may stay relative.
    return (ec ? p : abs).lexically_normal();
  };
  if (inputs.home_option && !inputs.home_option->empty()) return absolute(*inputs.home_option);
  if (inputs.env_value && !inputs.env_value->empty()) return absolute(*inputs.env_value);
  std::error_code ec;
  // With `ec`, a folder that cannot be examined counts as holding no INI file instead of throwing.
  if (!inputs.executable_dir.empty() &&
      std::filesystem::is_regular_file(inputs.executable_dir / rules.main_ini_name, ec)) {
    return absolute(inputs.executable_dir);
  }
  std::filesystem::path data;
  // A relative value is skipped, as the XDG rules require.
  if (inputs.xdg_data_home && !inputs.xdg_data_home->empty() &&
      std::filesystem::path(*inputs.xdg_data_home).is_absolute()) {
    data = *inputs.xdg_data_home;
  } else if (inputs.user_home && !inputs.user_home->empty()) {
    data = std::filesystem::path(*inputs.user_home) / ".local" / "share";
  } else {
    data = std::filesystem::temp_directory_path();
  }
  return absolute(data / rules.program_name);
}

std::string FileUrl(const std::filesystem::path& file) {
  const std::string path = file.string();
  std::string out = "file://";
  static const char* kHex = "0123456789ABCDEF";
  // Unsigned, so that bytes from 0x80 up index `kHex` within 0-15: 0xE3 gives "%E3".
  for (unsigned char c : path) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string HelpPageUrl(const std::filesystem::path& home) { return FileUrl(home / kHelpPageName); }

}  // namespace common
