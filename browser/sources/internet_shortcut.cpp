/*
 * Reads the address out of a shortcut file and builds the text of a new one.
 */
#include "browser/sources/internet_shortcut.h"

#include <system_error>

#include "common/ini_file.h"

namespace vorlane {
namespace {

constexpr std::uintmax_t kLargestShortcut = 1024 * 1024;

}  // namespace

std::optional<std::string> ReadShortcutUrl(const std::filesystem::path& path) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  // Checked before loading, so an oversized file is never read.
  if (error || size > kLargestShortcut) return std::nullopt;
  const common::IniFile file(path);
  if (!file.LoadedOk()) return std::nullopt;
  // A missing key gives an empty address, not nullopt.
  return file.ReadString("InternetShortcut", "URL", "");
}

std::string ShortcutText(std::string_view url) {
  std::string text = "[InternetShortcut]\r\nURL=";
  for (char c : url) {
    // A line break would end the URL value early.
    if (c != '\r' && c != '\n') text += c;
  }
  text += "\r\n";
  return text;
}

}  // namespace vorlane
