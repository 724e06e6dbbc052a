#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vorlane {

// Internet-shortcut files: INI-style text whose section "InternetShortcut" holds the target in
// the key "URL". Any thread.

// The shortcut's "URL" value (CP932); empty when it has none. nullopt when the file cannot be
// read or is larger than any shortcut (a megabyte), so that a stray huge file is skipped.
std::optional<std::string> ReadShortcutUrl(const std::filesystem::path& path);

// The text of a shortcut to `url`; line breaks in the URL are dropped, so that it cannot add
// keys of its own.
std::string ShortcutText(std::string_view url);

}  // namespace vorlane
