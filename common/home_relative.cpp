#include "common/home_relative.h"

#include "common/file_io.h"
#include "common/program_home.h"

namespace common {
namespace {

constexpr std::string_view kRelative = "./";
constexpr std::string_view kRelativeUrl = "file:./";

// The home without a trailing separator (the root stays "/"), as CP932 text and as the head
// of a file:// address.
std::string HomeText(const std::filesystem::path& home) {
  std::string text = PathToCp932(home.lexically_normal());
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}
std::string HomeUrl(const std::filesystem::path& home) {
  std::string url = FileUrl(home.lexically_normal());
  while (url.size() > 8 && url.back() == '/') url.pop_back();
  return url;
}

// True when a relative path steps out of its base through "..".
bool LeavesBase(std::string_view relative) {
  std::size_t start = 0;
  while (start <= relative.size()) {
    std::size_t end = relative.find('/', start);
    if (end == std::string_view::npos) end = relative.size();
    std::string_view part = relative.substr(start, end - start);
    if (part == ".." || part == "%2E%2E" || part == "%2e%2e") return true;
    start = end + 1;
  }
  return false;
}

// Whether `value` lies below `base` (a path or address), and then the part below it in `rest`
// ("" for `base` + "/").
bool Below(std::string_view value, std::string_view base, std::string_view& rest) {
  if (base.empty() || !value.starts_with(base)) return false;
  std::string_view tail = value.substr(base.size());
  if (base.back() != '/') {
    if (!tail.starts_with('/')) return false;
    tail.remove_prefix(1);
  }
  if (LeavesBase(tail)) return false;
  rest = tail;
  return true;
}

}  // namespace

std::string ToHomeRelative(std::string_view value, const std::filesystem::path& home) {
  if (home.empty()) return std::string(value);
  const std::string home_text = HomeText(home);
  std::string_view rest;
  if (value == home_text) return ".";
  if (Below(value, home_text, rest)) return std::string(kRelative) + std::string(rest);
  if (Below(value, HomeUrl(home), rest)) return std::string(kRelativeUrl) + std::string(rest);
  return std::string(value);
}

std::string FromHomeRelative(std::string_view stored, const std::filesystem::path& home) {
  if (home.empty()) return std::string(stored);
  auto join = [](std::string base, std::string_view rest) {
    if (base.back() != '/') base += '/';
    return base + std::string(rest);
  };
  if (stored == ".") return HomeText(home);
  if (stored.starts_with(kRelative)) return join(HomeText(home), stored.substr(kRelative.size()));
  if (stored.starts_with(kRelativeUrl)) {
    return join(HomeUrl(home), stored.substr(kRelativeUrl.size()));
  }
  return std::string(stored);
}

}  // namespace common
