/*
 * Builds the folder and name a downloaded file is stored under, as CP932 text, and tests whether a
 * path stays inside a folder. The name's parts are first cleaned of separators and then shortened
 * until their UTF-8 form fits on disk. Of the two folder tests, one compares the paths as written
 * and the other resolves links first, then hands its results to the former.
 */
#include "crawler/download/download_naming.h"

#include "common/codeset.h"
#include "common/cp932_text.h"
#include "common/file_io.h"

namespace zarn {
namespace {

inline constexpr std::size_t kMaxSecondPartBytes = 100;

// Bytes that would split the name into path components become "_"; a double-byte character
// whose trail byte equals "/" stays whole.
std::string OneComponent(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    // A lead byte at the very end has no trail byte to take along, so it falls through and is
    // copied alone.
    if (common::IsSjisLeadByte(c) && i + 1 < text.size()) {
      out += text[i];
      out += text[++i];
      continue;
    }
    out += (c == '/' || c == '\0') ? '_' : text[i];
  }
  return out;
}

// The limit counts UTF-8 bytes, which can outnumber the CP932 ones: a kanji of 2 bytes here
// usually takes 3 on disk.
std::size_t DiskBytes(const std::string& cp932) { return common::Cp932ToUtf8(cp932).size(); }

// Drops whole characters from the end of `text` until `fits` holds or `text` is empty.
template <typename Fits>
void ShortenUntil(std::string& text, Fits fits) {
  // `fits` is asked again after each cut, so it has to see `text` by reference.
  while (!text.empty() && !fits()) {
    const std::size_t chars = common::CharCount(text);
    text = common::CutChars(text, chars - 1);
  }
}

}  // namespace

std::string DownloadFileName(std::string_view explanation, std::string_view document,
                             std::int64_t size) {
  const auto dot = document.find('.');
  std::string first = std::string(document.substr(0, dot));
  // Without a dot the whole document is the first part and the name ends in a bare dot: "readme"
  // of 5 bytes becomes "readme_5.".
  std::string second = dot == std::string_view::npos
                           ? std::string()
                           : common::CutBytes(document.substr(dot + 1), kMaxSecondPartBytes);
  std::string lead = OneComponent(explanation);
  first = OneComponent(first);
  second = OneComponent(second);
  const std::string tail = "_" + std::to_string(size) + "." + second;
  auto fits = [&] { return DiskBytes(lead + first + tail) <= kMaxFileNameBytes; };
  ShortenUntil(lead, fits);
  ShortenUntil(first, fits);
  return lead + first + tail;
}

std::string TypeFolderText(std::string_view download_folder, std::string_view folder_keyword,
                           std::string_view extension) {
  // Nothing is put between folder and keyword, so the folder must bring its own separator: "dl/",
  // "cat" and "JPG" give "dl/cat/jpg".
  return std::string(download_folder) + std::string(folder_keyword) + "/" +
         common::LowerCase(extension);
}

std::string TargetPathText(std::string_view type_folder, std::string_view file_name) {
  return std::string(type_folder) + "/" + std::string(file_name);
}

bool IsInsideFolder(const std::filesystem::path& path, const std::filesystem::path& folder) {
  const auto inner = std::filesystem::absolute(path).lexically_normal();
  auto outer = std::filesystem::absolute(folder).lexically_normal();
  if (!outer.has_filename()) outer = outer.parent_path();  // a trailing separator
  const auto relative = inner.lexically_relative(outer);
  if (relative.empty()) return false;
  // Seen from /dl, /dl/cat/a gives "cat" first, /dlx gives ".." and /dl itself gives ".", so the
  // folder doesn't count as inside itself.
  const auto first = *relative.begin();
  return first != ".." && first != ".";
}

bool ResolvesInsideFolder(std::string_view path, std::string_view folder) {
  if (path.empty() || folder.empty()) return false;
  std::error_code error;
  const auto inner = std::filesystem::weakly_canonical(
      std::filesystem::absolute(common::PathFromCp932(path)), error);
  // A path that can't be resolved counts as outside.
  if (error) return false;
  const auto outer = std::filesystem::weakly_canonical(
      std::filesystem::absolute(common::PathFromCp932(folder)), error);
  if (error) return false;
  return IsInsideFolder(inner, outer);
}

}  // namespace zarn
