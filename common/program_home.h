#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace common {

// What a program needs to know to find its home (its program folder).
struct HomeRules {
  std::string program_name;   // "vorlane" / "zarn": the XDG folder name
  std::string env_variable;   // "VORLANE_HOME" / "ZARN_HOME"
  std::string main_ini_name;  // "Vn_set1.ini" / "zarn.ini": marks a portable install
};

// Where the values come from; the caller fills it from argv and the environment.
struct HomeInputs {
  std::optional<std::filesystem::path> home_option;  // --home DIR
  std::optional<std::string> env_value;              // the rule's environment variable
  std::filesystem::path executable_dir;
  std::optional<std::string> xdg_data_home;
  std::optional<std::string> user_home;  // $HOME
};

// The home: --home, else the environment variable, else the executable's folder when it holds
// the main INI file, else $XDG_DATA_HOME/<name> (or ~/.local/share/<name>). Absolute.
std::filesystem::path ResolveHome(const HomeRules& rules, const HomeInputs& inputs);

// The file name of the local welcome-and-help page shipped into every home.
inline constexpr const char* kHelpPageName = "help.html";
// A file as a file:// address (the path percent-encoded, ASCII).
std::string FileUrl(const std::filesystem::path& path);
// The help page of a home as a file:// address.
std::string HelpPageUrl(const std::filesystem::path& home);

}  // namespace common
