#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace common {

// Settings that name a place inside the program's home are stored relative to it, so that a
// home moved elsewhere (a portable install) still finds its own files. Values are CP932 text:
// a path ("/home/u/vorlane/data/", its trailing separator kept) or a file:// address
// (percent-encoded, as `FileUrl` makes it).
//
// Stored forms: "./<relative path>" ("." for the home itself, "./" for the home with its
// separator) and "file:./<relative encoded path>". Anything outside the home, and any other
// text, is stored as it is. Pure.
std::string ToHomeRelative(std::string_view value, const std::filesystem::path& home);
// The inverse: a stored relative form resolved against `home` (absolute values of older files
// and everything else come back as they are).
std::string FromHomeRelative(std::string_view stored, const std::filesystem::path& home);

}  // namespace common
